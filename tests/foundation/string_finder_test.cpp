/*
 * Checks a substring search that returns 1 or 0 and reports the byte offset of the leftmost match,
 * optionally with its length. Ignoring case lowers the pattern once when the finder is built and
 * matches the text against that.
 */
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
    // 0xFFFF shows whether Find wrote to it: a failed search must leave the caller's offset alone.
    // The offset pointer may also be null.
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

// Typed text and the texts searched each come as Windows-1252 or as UTF-8: a pattern beyond
// ASCII is found in either, with the length of what matched.
TEST(StringFinder, FindsAPatternInEitherEncoding) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* text;
    int found;
    std::uint16_t offset;
    std::size_t length;
  } cases[] = {
      {"1252 pattern, UTF-8 text", "gr\xFC\xDF" "e", "Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F" "e", 1, 8, 7},
      {"UTF-8 pattern, 1252 text", "Gr\xC3\xBC\xC3\x9F" "e", "Sch\xF6ne gr\xFC\xDF" "e", 1, 7, 5},
      {"the leftmost of the two", "\xF6", "x\xC3\xB6 y\xF6", 1, 1, 2},
      {"same encoding still", "\xFC" "ber", "\xDC" "ber alles", 1, 0, 4},
      {"an accented capital meets its lower case in UTF-8", "CAF\xC9", "caf\xC3\xA9 noir", 1, 0, 5},
      {"a character 1252 lacks has no other form", "\xC5\x82\xC3\xB3", "\xF3", 0, 0, 0},
  };
  // Offset and length are bytes of the searched text, not of the pattern: a five-byte Windows-1252
  // pattern matches seven bytes when two of its letters take two bytes each in UTF-8. Both forms
  // are tried and the lower offset wins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint16_t offset = 0;
    std::size_t length = 0;
    EXPECT_EQ(StringFinder(c.pattern, 0).Find(c.text, &offset, &length), c.found);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(length, c.length);
  }
}
