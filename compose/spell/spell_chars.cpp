/*
 * Answers questions about single Windows-1252 bytes from two 256-entry tables built at compile
 * time, one of class bits and one of letter codes. Case changes rest on the class bits and a
 * distance of 0x20 between the two cases, sound classes are worked out from the letter codes, and
 * the word comparison uses the same lower-casing. A change to a table therefore reaches whatever
 * is built on it.
 */
#include "compose/spell/spell_chars.h"

#include <array>

namespace spell {
namespace {

// A byte that no line here sets keeps 0 and has no class, as 0xD0 and 0xF0 do.
constexpr std::array<std::uint8_t, 256> MakeClassTable() {
  std::array<std::uint8_t, 256> table{};
  auto fill = [&table](int from, int to, std::uint8_t value) {
    for (int c = from; c <= to; ++c) table[c] = value;
  };
  for (int c : {0x09, 0x0A, 0x0C, 0x0D, 0x20, 0xA0}) table[c] = kWhite;
  fill(0x30, 0x39, kDigit);
  fill(0x21, 0x2F, kPunctuation);
  fill(0x3A, 0x40, kPunctuation);
  fill(0x5B, 0x60, kPunctuation);
  fill(0x7B, 0x7E, kPunctuation);
  fill(0xA1, 0xBF, kPunctuation);
  table[0xD7] = kPunctuation;
  constexpr std::uint8_t upper = kLetter | kUpper;
  constexpr std::uint8_t lower = kLetter | kLower;
  fill(0x41, 0x5A, upper);
  fill(0xC0, 0xCF, upper);
  fill(0xD1, 0xD6, upper);
  fill(0xD8, 0xDD, upper);
  fill(0x61, 0x7A, lower);
  table[0xDF] = lower;
  fill(0xE0, 0xEF, lower);
  fill(0xF1, 0xF6, lower);
  fill(0xF8, 0xFD, lower);
  table[0xFF] = lower;
  return table;
}

constexpr std::array<std::int8_t, 256> MakeCodeTable() {
  std::array<std::int8_t, 256> table{};
  // 0 is the apostrophe's code, so a missing code needs -1.
  for (auto& code : table) code = -1;
  auto both = [&table](int upperFrom, int upperTo, int firstCode) {
    for (int c = upperFrom; c <= upperTo; ++c) {
      // 'C' gets 1 + 2 = 3, and so does 'c', 0x20 above it.
      table[c] = static_cast<std::int8_t>(firstCode + c - upperFrom);
      table[c + 0x20] = table[c];
    }
  };
  table[0x27] = 0;
  both('A', 'Z', 1);
  both(0xC0, 0xCF, 27);
  both(0xD1, 0xD1, 43);
  both(0xD2, 0xD6, 44);
  both(0xD8, 0xD8, 49);
  both(0xD9, 0xDD, 50);
  table[0xFF] = 55;
  table[0xDF] = 56;
  return table;
}

constexpr auto kClassTable = MakeClassTable();
constexpr auto kCodeTable = MakeCodeTable();

// The class shared by every character without a letter code.
constexpr int kNoLetterClass = 57;

// 0xC9 has code 27 + 9 = 36 and falls to 5, the class of plain 'E'.
constexpr int SoundOfCode(int code) {
  if (code < 0) return kNoLetterClass;
  if (code <= 26) return code;
  if (code <= 33) return 1;
  if (code == 34) return 3;
  if (code <= 38) return 5;
  if (code <= 42) return 9;
  if (code == 43) return 14;
  if (code <= 49) return 15;
  if (code <= 53) return 21;
  if (code <= 55) return 25;
  return code;
}

}  // namespace

std::uint8_t CharClass(unsigned char c) { return kClassTable[c]; }

unsigned char SpellToLower(unsigned char c) {
  return (kClassTable[c] & kUpper) ? static_cast<unsigned char>(c + 0x20) : c;
}

unsigned char SpellToUpper(unsigned char c) {
  // Sharp s and y with diaeresis have no capital in the character set; 0x20 below them lie
  // other characters.
  if (c == 0xDF || c == 0xFF) return c;
  return (kClassTable[c] & kLower) ? static_cast<unsigned char>(c - 0x20) : c;
}

int LetterCode(unsigned char c) { return kCodeTable[c]; }

int SoundClass(unsigned char c) { return SoundOfCode(kCodeTable[c]); }

// The classes of a, e, i, o and u; y, at 25, does not count.
bool IsVowelClass(int soundClass) {
  return soundClass == 1 || soundClass == 5 || soundClass == 9 || soundClass == 15 || soundClass == 21;
}

}  // namespace spell

int CompareWordsNoCase(const char* a, const char* b) {
  const auto* p = reinterpret_cast<const unsigned char*>(a);
  const auto* q = reinterpret_cast<const unsigned char*>(b);
  for (;; ++p, ++q) {
    const int x = spell::SpellToLower(*p);
    const int y = spell::SpellToLower(*q);
    // The bytes are compared unsigned, so accented letters come after z, and a word sorts before
    // its own extensions because its ending 0 is lowest.
    if (x != y) return x - y;
    if (x == 0) return 0;
  }
}
