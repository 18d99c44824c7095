// Case mapping and case-blind comparison of ANSI (Windows-1252) text, for the layer's own names
// (window classes, profile sections and keys, module names).
#pragma once

#include <string>
#include <string_view>

unsigned char AnsiToUpperChar(unsigned char c);
unsigned char AnsiToLowerChar(unsigned char c);
std::string AnsiUpperCopy(std::string_view text);
// Compares the upper-case forms byte by byte: <0, 0 or >0.
int AnsiCompareNoCase(std::string_view a, std::string_view b);
