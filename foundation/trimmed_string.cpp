/*
 * Skips leading blanks, then moves the end back no further than the start, so an all-blank text
 * gives an empty string.
 */
#include "foundation/trimmed_string.h"

#include <cstring>

std::string TrimmedString(const char* text) {
  static constexpr char kBlanks[] = " \t\r\n";
  std::size_t start = std::strspn(text, kBlanks);
  std::size_t end = std::strlen(text);
  while (end > start && std::strchr(kBlanks, text[end - 1])) --end;
  return std::string(text + start, end - start);
}
