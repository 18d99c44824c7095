// How the engine judges a word: its normalised key, and the check against a session's slots
// under the caller's options.
#pragma once

#include <cstdint>

namespace spell {

// key holds at least 31 bytes; returns the key's length.
int NormalizeWord(const char* word, char* key);
std::int16_t CheckWord(int session, std::uint32_t options, const char* word, char* buffer, int bufferSize);
// 0 accepted, 1 not found, 2 or 4 found with a replacement (in buffer), or a negative code.
std::int16_t LookupWord(int session, const char* key, char* buffer, int bufferSize);

}  // namespace spell
