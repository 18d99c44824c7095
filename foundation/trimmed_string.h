#pragma once

#include <string>

// The text without its leading and trailing blanks, tabs, CRs and LFs.
std::string TrimmedString(const char* text);
