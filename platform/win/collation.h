// The layer's one collation of ANSI (Windows-1252) text; win_string.h describes it.
#pragma once

#include <string_view>

int AnsiCollate(std::string_view a, std::string_view b, bool ignoreCase);
bool AnsiIsLetter(unsigned char c);
