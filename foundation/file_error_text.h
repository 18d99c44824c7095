// Texts of the run-time library's file errors (errno values).
#pragma once

#include <string>

std::string FileErrorText(int errorNumber);
// The text of the current errno.
std::string LastFileErrorText();
