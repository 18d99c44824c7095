#include "foundation/hash_string.h"

#include <algorithm>

namespace {

std::int32_t Step(std::int32_t h, char byte) {
  const auto c = static_cast<std::int32_t>(static_cast<signed char>(byte));
  const auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(h) * 128u + static_cast<std::uint32_t>(c));
  return wrapped % 33554393;
}

std::uint32_t Final(std::int32_t h) { return h == 0 ? 1u : static_cast<std::uint32_t>(h); }

}  // namespace

std::uint32_t HashString(const char* text) {
  std::int32_t h = 0;
  for (const char* p = text; *p; ++p) h = Step(h, *p);
  return Final(h);
}

// Each step waits for the division of the one before; two texts side by side keep the
// processor busy with one while the other waits.
void HashStringPair(std::string_view a, std::string_view b, std::uint32_t& hashA, std::uint32_t& hashB) {
  std::int32_t x = 0, y = 0;
  const std::size_t both = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < both; ++i) {
    x = Step(x, a[i]);
    y = Step(y, b[i]);
  }
  for (std::size_t i = both; i < a.size(); ++i) x = Step(x, a[i]);
  for (std::size_t i = both; i < b.size(); ++i) y = Step(y, b[i]);
  hashA = Final(x);
  hashB = Final(y);
}

std::uint16_t HashString16(const char* text) {
  std::uint32_t h = HashString(text);
  return static_cast<std::uint16_t>((h >> 16) | (h & 0xFFFF));
}
