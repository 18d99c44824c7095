/*
 * Compiles patterns into TRegexp objects and checks the status, and then what find reports for
 * each text: the start of the match as its return value and the length through a pointer. An
 * optional third argument makes find start later in the text. A pattern that does not compile
 * leaves an object whose find answers NPOS.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/regexp.h"

namespace {

struct Case {
  const char* pattern;
  const char* text;
  std::size_t position;  // TRegexp::NPOS: no match
  std::size_t length;
};

TEST(TRegexp, FindsTheLeftmostMatch) {
  const std::size_t no = TRegexp::NPOS;
  const Case cases[] = {
      {"abc", "xxabcxx", 2, 3},
      {"a.c", "a\nc", 0, 3},
      {"ab*c", "ac abbbc", 0, 2},
      {"ab+c", "ac abbbc", 3, 5},
      {"colou?r", "color colour", 0, 5},
      {"[0-9]+", "part 12 of 30", 5, 2},
      {"[^ ]+$", "one two three", 8, 5},
      {"^one", "one one", 0, 3},
      {"^two", "one two", no, 0},
      {"x*", "abc", 0, 0},
      {"a\\.b", "axb a.b", 4, 3},
      {"[\\]x]+", "ab]x]c", 2, 3},
      {"\\t", "a\tb", 1, 1},
      {"[a-c]*c", "abcabcx", 0, 6},  // greedy, giving back what the rest needs
  };
  for (const Case& c : cases) {
    TRegexp re(c.pattern);
    ASSERT_EQ(re.status(), TRegexp::OK) << c.pattern;
    // No row expects a length of 99, so a match that leaves the length unwritten fails the check
    // below.
    std::size_t length = 99;
    std::size_t at = re.find(std::string(c.text), &length);
    EXPECT_EQ(at, c.position) << c.pattern << " in " << c.text;
    if (at != no) {
      EXPECT_EQ(length, c.length) << c.pattern << " in " << c.text;
    }
  }
}

TEST(TRegexp, TheDefaultPatternsOfTheProgram) {
  TRegexp part("[(\\[{ ][0-9]+ */ *[0-9]+[)\\]} ]");
  std::size_t length = 0;
  EXPECT_EQ(part.find(std::string("pics [03/12] beach.jpg"), &length), 5u);
  EXPECT_EQ(length, 7u);
  TRegexp partAtEnd("[(\\[{ ][0-9]+ *of *[0-9]+$");
  EXPECT_EQ(partAtEnd.find(std::string("song 2 of 5"), &length), 4u);
  EXPECT_EQ(partAtEnd.find(std::string("song 2 of 5 more"), &length), TRegexp::NPOS);
  // The last class must match a letter, digit or slash, so the greedy run before it gives back the
  // dot of "x.)".
  TRegexp url("[a-zA-Z]+:/[^ \\t\\r\\n>)\\]\"']*[a-zA-Z0-9/]");
  std::string text = "See <http://example.org/a/b.html>, then (ftp://host/x.).";
  EXPECT_EQ(url.find(text, &length), 5u);
  EXPECT_EQ(text.substr(5, length), "http://example.org/a/b.html");
  // The first match covers 27 characters from 5, so this search starts at 32, on the ">". The
  // result still counts from the start of the text.
  std::size_t second = url.find(text, &length, 5 + length);
  ASSERT_NE(second, TRegexp::NPOS);
  EXPECT_EQ(text.substr(second, length), "ftp://host/x");
}

TEST(TRegexp, BadPatternsDoNotCompile) {
  for (const char* bad : {"", "*a", "a**", "[abc", "ab\\", "[z-a]"}) {
    TRegexp re(bad);
    EXPECT_EQ(re.status(), TRegexp::ILLEGAL) << bad;
    std::size_t length;
    EXPECT_EQ(re.find(std::string("abc"), &length), TRegexp::NPOS);
  }
  TRegexp re("b");
  std::size_t length;
  EXPECT_EQ(re.find(std::string("abc"), &length, 10), TRegexp::NPOS) << "a start past the end";
}

}  // namespace
