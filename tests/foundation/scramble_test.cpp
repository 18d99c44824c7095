#include "foundation/scramble.h"

#include <gtest/gtest.h>

TEST(Scramble, RoundTripsEveryLengthUpToSeventeen) {
  for (std::size_t n = 0; n <= 17; ++n) {
    std::string plain;
    for (std::size_t i = 0; i < n; ++i) plain += static_cast<char>('a' + (i * 7) % 26);
    std::string stored = ScrambleToHex(plain);
    EXPECT_EQ(stored.size(), 2 * n);
    EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos) << stored;
    EXPECT_EQ(UnscrambleFromHex(stored), plain) << "length " << n;
  }
}

TEST(Scramble, StoredFormIsStable) {
  // Passwords saved by earlier runs must keep reading back: the table and steps are fixed.
  EXPECT_EQ(ScrambleToHex("A"), "9B");   // one byte: only table entry 0 is added
  EXPECT_EQ(ScrambleToHex("AB"), "9C3F");  // swapped, chained, then added
  EXPECT_EQ(ScrambleToHex(""), "");
}

TEST(Scramble, HighBytesAndLowerCaseDigitsReadBack) {
  std::string plain = "\xE9t\xE9\x80\xFF";
  std::string stored = ScrambleToHex(plain);
  std::string lower;
  for (char c : stored) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(UnscrambleFromHex(lower), plain);
}

TEST(Scramble, DamagedStoredFormGivesEmptyText) {
  EXPECT_EQ(UnscrambleFromHex("9G"), "");
  EXPECT_EQ(UnscrambleFromHex("9B3"), "A");  // an odd last digit is ignored
}

TEST(Scramble, StepsUndoEachOther) {
  unsigned char bytes[17];
  for (int i = 0; i < 17; ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 1);
  unsigned char copy[17];
  std::copy(bytes, bytes + 17, copy);
  ScrambleValue(bytes, 17);
  EXPECT_FALSE(std::equal(bytes, bytes + 17, copy));
  UnscrambleValue(bytes, 17);
  EXPECT_TRUE(std::equal(bytes, bytes + 17, copy));
}
