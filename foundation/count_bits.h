// The number of set bits of a 32-bit word.
#pragma once

#include <bit>
#include <cstdint>

inline unsigned CountBits32(std::uint32_t word) { return static_cast<unsigned>(std::popcount(word)); }
