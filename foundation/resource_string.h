// Message texts: STRING resources by id, and printf-style formatting into strings.
#pragma once

#include <cstdarg>
#include <string>

// The longest STRING text handed out; longer resource texts are cut there.
constexpr std::size_t kResourceStringMax = 255;
// The longest formatted text; a longer result is cut to its first kFormatStringMax bytes
// (callers bound their string arguments with a precision such as "%.500s" to stay below it).
constexpr std::size_t kFormatStringMax = 511;

// The text of STRING resource id, empty when there is none.
std::string ResourceString(unsigned id);

std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, std::va_list args);
std::string FormatResourceString(unsigned id, ...);
std::string FormatResourceStringV(unsigned id, std::va_list args);

void AppendChar(std::string& text, char c);
