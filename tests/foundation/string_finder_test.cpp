#include <gtest/gtest.h>

#include "foundation/string_finder.h"

TEST(StringFinder, FindsTheLeftmostOccurrence) {
  struct Case {
    const char* pattern;
    int matchCase;
    const char* text;
    int found;
    std::uint16_t offset;
  } cases[] = {
      {"news", 0, "News reader", 1, 0},
      {"news", 1, "News reader", 0, 0},
      {"abc", 1, "xxabcabc", 1, 2},
      {"aaa", 0, "aa", 0, 0},
      {"", 0, "anything", 0, 0},
      {"end", 0, "the very END", 1, 9},
      {"\xE9t\xE9", 0, "CAF\xC9 \xC9T\xC9", 1, 5},  // accented capitals match the lowered pattern
      {"comp.lang", 0, "alt.comp.language", 1, 4},
      {"ab", 0, "aab", 1, 1},
  };
  for (const Case& c : cases) {
    StringFinder finder(c.pattern, c.matchCase);
    std::uint16_t offset = 0xFFFF;
    EXPECT_EQ(finder.Find(c.text, &offset), c.found) << c.pattern << " in " << c.text;
    EXPECT_EQ(offset, c.found ? c.offset : 0xFFFF) << c.pattern << " in " << c.text;
    EXPECT_EQ(finder.Find(c.text, nullptr), c.found);
  }
}

TEST(StringFinder, HoldsThePatternLoweredWhenIgnoringCase) {
  EXPECT_EQ(StringFinder("Subject", 0).GetPattern(), "subject");
  EXPECT_EQ(StringFinder("Subject", 1).GetPattern(), "Subject");
}
