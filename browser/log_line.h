// The text of one line of the log window: the time it arrived and the status text.
#pragma once

#include <string>

constexpr int kLogListMaxLines = 100;
constexpr int kLogTextMaxChars = 400;

// The date and time now to the second in the default picture, three blanks, and the text cut to
// kLogTextMaxChars characters.
std::string MakeLogLine(const char* text);
