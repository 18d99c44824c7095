#include "foundation/hash_string.h"

std::uint32_t HashString(const char* text) {
  std::int32_t h = 0;
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<std::int32_t>(static_cast<signed char>(*p));
    auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(h) * 128u + static_cast<std::uint32_t>(c));
    h = wrapped % 33554393;
  }
  return h == 0 ? 1u : static_cast<std::uint32_t>(h);
}

std::uint16_t HashString16(const char* text) {
  std::uint32_t h = HashString(text);
  return static_cast<std::uint16_t>((h >> 16) | (h & 0xFFFF));
}
