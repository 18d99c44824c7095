// The spelling engine's character model over Windows-1252 bytes: character classes, the letter
// codes of the compressed lexicons, the sound classes that suggestions compare, and the
// case-insensitive word order of every lexicon.
#pragma once

#include <cstdint>

namespace spell {

enum CharClassBits : std::uint8_t {
  kLetter = 0x01,
  kDigit = 0x02,
  kPunctuation = 0x04,
  kWhite = 0x08,
  kLower = 0x10,
  kUpper = 0x20,
};

// Letter codes 0-54 form the alphabet of the two-letter buckets; 55 is y with diaeresis and 56
// sharp s, which no bucket holds.
constexpr int kBucketLetters = 55;
constexpr int kBucketCount = kBucketLetters * kBucketLetters;

std::uint8_t CharClass(unsigned char c);
inline bool IsSpellLetter(unsigned char c) { return CharClass(c) & kLetter; }
inline bool IsSpellUpper(unsigned char c) { return CharClass(c) & kUpper; }
inline bool IsSpellLower(unsigned char c) { return CharClass(c) & kLower; }
inline bool IsSpellWhite(unsigned char c) { return CharClass(c) & kWhite; }

unsigned char SpellToLower(unsigned char c);
unsigned char SpellToUpper(unsigned char c);

// -1 for characters that are neither a letter of the model nor the apostrophe.
int LetterCode(unsigned char c);
// The sound class of a character: accented letters fold to their base letter; every character
// without a letter code shares one class that equals no letter's.
int SoundClass(unsigned char c);
bool IsVowelClass(int soundClass);

}  // namespace spell

// Byte order after lower-casing each byte; negative, 0 or positive.
int CompareWordsNoCase(const char* a, const char* b);
