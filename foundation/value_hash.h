// The 16-bit hashes that the date and time value types share.
#pragma once

#include <cstddef>
#include <cstdint>

// n = 1: the byte; n = 2: the little-endian word; otherwise h = h * 37 + byte.
std::uint16_t HashBytes(const void* bytes, std::size_t n);
// HashBytes over the four bytes of the value, low byte first.
std::uint16_t HashLittleEndian32(std::uint32_t value);
// h = h * 37 + character, characters taken as signed values.
std::uint16_t HashText(const char* text);
// Compares the block with the text over the text's length plus its terminator: -1, 0 or 1.
int CompareBytesWithText(const void* bytes, const char* text);
