// The string hash of the hash tables of group names, message-ids and subjects. Stored in the
// article databases, so its value is fixed: h = (h × 128 + c) mod 33,554,393 over the bytes taken
// as signed, in wrapping signed 32-bit arithmetic; a final 0 becomes 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The 32 bits of the hash (negative values of the signed computation keep their bit pattern).
std::uint32_t HashString(const char* text);
// The hashes of n texts, each as HashString gives it (they hold no NUL), several side by side in
// about the time of the longest.
void HashStrings(const std::string_view* texts, std::uint32_t* hashes, std::size_t n);
// The two 16-bit halves of HashString combined by bitwise OR.
std::uint16_t HashString16(const char* text);
