/*
 * Computes 16-bit hashes that wrap modulo 65536, and compares a byte block with a text.
 */
#include "foundation/value_hash.h"

#include <cstring>

// A length of 0 gives 0. For the four bytes 1, 0, 0, 0 the loop yields 1, 37, 1369 and finally
// 50653.
std::uint16_t HashBytes(const void* bytes, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  if (n == 1) return b[0];
  if (n == 2) return static_cast<std::uint16_t>(b[0] | b[1] << 8);
  std::uint16_t h = 0;
  for (std::size_t i = 0; i < n; ++i) h = static_cast<std::uint16_t>(h * 37 + b[i]);
  return h;
}

std::uint16_t HashLittleEndian32(std::uint32_t value) {
  // Splitting by shifts makes the hash independent of the machine's byte order.
  const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                  static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  return HashBytes(bytes, 4);
}

// Differs from HashBytes for two characters: "AB" gives 65 * 37 + 66 = 2471 here, but 16961 there.
std::uint16_t HashText(const char* text) {
  std::uint16_t h = 0;
  for (; *text; ++text) h = static_cast<std::uint16_t>(h * 37 + static_cast<signed char>(*text));
  return h;
}

// Including the terminator makes "abc" compare greater than "ab" rather than equal.
int CompareBytesWithText(const void* bytes, const char* text) {
  const int r = std::memcmp(bytes, text, std::strlen(text) + 1);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
