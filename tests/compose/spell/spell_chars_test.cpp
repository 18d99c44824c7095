/*
 * Pins the character rules that spelling rests on: the class, letter code and sound class of a
 * Latin-1 byte, then case mapping and word comparison. An accented letter has a letter code of its
 * own but shares the sound class of its plain letter: 0xC0 has code 27 and sound 1, the same sound
 * as A.
 */
#include <gtest/gtest.h>

#include "compose/spell/spell_chars.h"

namespace {

using namespace spell;

TEST(SpellChars, ClassesLetterCodesAndSoundClasses) {
  struct Case {
    unsigned char c;
    int charClass;
    int letterCode;
    int soundClass;
  };
  const Case cases[] = {
      {'\t', kWhite, -1, -1},        {0xA0, kWhite, -1, -1},          {'7', kDigit, -1, -1},
      {'\'', kPunctuation, 0, 0},    {'-', kPunctuation, -1, -1},      {0xD7, kPunctuation, -1, -1},
      {'A', 0x21, 1, 1},             {'z', 0x11, 26, 26},             {0xC0, 0x21, 27, 1},
      {0xE7, 0x11, 34, 3},           {0xE9, 0x11, 36, 5},             {0xD1, 0x21, 43, 14},
      {0xF6, 0x11, 48, 15},          {0xF8, 0x11, 49, 15},            {0xFC, 0x11, 53, 21},
      {0xFD, 0x11, 54, 25},          {0xFF, 0x11, 55, 25},            {0xDF, 0x11, 56, 56},
      {0xD0, 0, -1, -1},             {0xF7, 0, -1, -1},               {0x85, 0, -1, -1},
  };
  // A -1 in the sound column stands for whatever SoundClass returns for a hyphen. The loop at the
  // end proves that this marker is not one of the values 0 to 56.
  const int noLetter = SoundClass('-');
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(CharClass(c.c), c.charClass);
    EXPECT_EQ(LetterCode(c.c), c.letterCode);
    EXPECT_EQ(SoundClass(c.c), c.soundClass < 0 ? noLetter : c.soundClass);
  }
  for (int code = 0; code <= 56; ++code) EXPECT_NE(noLetter, code);
}

TEST(SpellChars, CaseMappingAndWordOrder) {
  EXPECT_EQ(SpellToLower('Q'), 'q');
  EXPECT_EQ(SpellToLower(0xC9), 0xE9);
  EXPECT_EQ(SpellToLower('-'), '-');
  EXPECT_EQ(SpellToUpper(0xE9), 0xC9);
  EXPECT_EQ(SpellToUpper(0xDF), 0xDF) << "sharp s has no capital; 0xBF is a question mark";
  // Taking 0x20 from 0xFF would give 0xDF, the sharp s, so this letter maps to itself.
  EXPECT_EQ(SpellToUpper(0xFF), 0xFF);

  EXPECT_EQ(CompareWordsNoCase("Word", "wORD"), 0);
  EXPECT_LT(CompareWordsNoCase("word", "words"), 0);
  EXPECT_LT(CompareWordsNoCase("Zebra", "\xE9t\xE9"), 0) << "by byte value after lower-casing";
  EXPECT_GT(CompareWordsNoCase("b", "A"), 0);
  EXPECT_LT(CompareWordsNoCase("", "a"), 0);
}

}  // namespace
