#include "foundation/string_finder.h"

#include <algorithm>
#include <cstring>

#include "platform/win/text_codec.h"
#include "platform/win/win_string.h"

namespace {

unsigned char Lowered(unsigned char c) {
  // A "string" below 0x10000 is one character for AnsiLower.
  return static_cast<unsigned char>(
      reinterpret_cast<std::uintptr_t>(AnsiLower(reinterpret_cast<LPSTR>(std::uintptr_t{c}))));
}

// The pattern in the other encoding: the UTF-8 form of Windows-1252 text, the Windows-1252 form
// of UTF-8 text whose every character has a byte there; empty for ASCII and for the rest. A
// Windows-1252 pattern is lowered before it becomes UTF-8, so that it meets lower-case letters
// of UTF-8 texts (their bytes are compared, not their characters).
std::string OtherEncoding(std::string pattern, bool matchCase) {
  if (!HasBytesBeyondAscii(pattern)) return {};
  if (!IsValidUtf8(pattern)) {
    if (!matchCase) AnsiLowerBuff(pattern.data(), static_cast<UINT>(pattern.size()));
    return Windows1252ToUtf8(pattern);
  }
  std::string ansi = Utf8ToWindows1252(pattern);
  return Windows1252ToUtf8(ansi) == pattern ? ansi : std::string();
}

}  // namespace

void StringFinder::Prepared::Prepare(std::string pattern, bool matchCase) {
  text = std::move(pattern);
  if (!matchCase && !text.empty()) AnsiLowerBuff(text.data(), static_cast<UINT>(text.size()));
  const std::size_t m = text.size();
  std::fill(std::begin(skip), std::end(skip), static_cast<std::uint16_t>(m));
  for (std::size_t i = 0; i < m; ++i) skip[static_cast<unsigned char>(text[i])] = static_cast<std::uint16_t>(m - i - 1);
}

std::size_t StringFinder::Prepared::Find(const char* searched, std::size_t n, bool matchCase) const {
  const std::size_t m = text.size();
  if (m == 0 || n < m) return std::string::npos;
  std::size_t i = m - 1;
  std::ptrdiff_t j = static_cast<std::ptrdiff_t>(m) - 1;
  while (j >= 0) {
    unsigned char c = static_cast<unsigned char>(searched[i]);
    if (!matchCase) c = Lowered(c);
    if (c == static_cast<unsigned char>(text[static_cast<std::size_t>(j)])) {
      --i;
      --j;
      continue;
    }
    i += std::max<std::size_t>(skip[c], m - static_cast<std::size_t>(j));
    if (i >= n) return std::string::npos;
    j = static_cast<std::ptrdiff_t>(m) - 1;
  }
  return i + 1;
}

StringFinder::StringFinder(const char* text, int matchCase) : matchCase(matchCase != 0) {
  const std::string pattern(text ? text : "");
  primary.Prepare(pattern, this->matchCase);
  other.Prepare(OtherEncoding(pattern, this->matchCase), this->matchCase);
}

int StringFinder::Find(const char* text, std::uint16_t* offset, std::size_t* length) const {
  const std::size_t n = std::strlen(text);
  const std::size_t first = primary.Find(text, n, matchCase);
  const std::size_t second = other.Find(text, n, matchCase);
  const bool otherFirst = second < first;
  const std::size_t at = otherFirst ? second : first;
  if (at == std::string::npos) return 0;
  if (offset) *offset = static_cast<std::uint16_t>(at);
  if (length) *length = (otherFirst ? other : primary).text.size();
  return 1;
}
