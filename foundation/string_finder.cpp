#include "foundation/string_finder.h"

#include <algorithm>
#include <cstring>

#include "platform/win/win_string.h"

namespace {

unsigned char Lowered(unsigned char c) {
  // A "string" below 0x10000 is one character for AnsiLower.
  return static_cast<unsigned char>(
      reinterpret_cast<std::uintptr_t>(AnsiLower(reinterpret_cast<LPSTR>(std::uintptr_t{c}))));
}

}  // namespace

StringFinder::StringFinder(const char* text, int matchCase)
    : pattern(text ? text : ""), matchCase(matchCase != 0) {
  if (!this->matchCase && !pattern.empty())
    AnsiLowerBuff(pattern.data(), static_cast<UINT>(pattern.size()));
  const std::size_t m = pattern.size();
  std::fill(std::begin(skip), std::end(skip), static_cast<std::uint16_t>(m));
  for (std::size_t i = 0; i < m; ++i)
    skip[static_cast<unsigned char>(pattern[i])] = static_cast<std::uint16_t>(m - i - 1);
}

int StringFinder::Find(const char* text, std::uint16_t* offset) const {
  const std::size_t m = pattern.size();
  const std::size_t n = std::strlen(text);
  if (m == 0 || n < m) return 0;
  std::size_t i = m - 1;
  std::ptrdiff_t j = static_cast<std::ptrdiff_t>(m) - 1;
  while (j >= 0) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!matchCase) c = Lowered(c);
    if (c == static_cast<unsigned char>(pattern[static_cast<std::size_t>(j)])) {
      --i;
      --j;
      continue;
    }
    i += std::max<std::size_t>(skip[c], m - static_cast<std::size_t>(j));
    if (i >= n) return 0;
    j = static_cast<std::ptrdiff_t>(m) - 1;
  }
  if (offset) *offset = static_cast<std::uint16_t>(i + 1);
  return 1;
}
