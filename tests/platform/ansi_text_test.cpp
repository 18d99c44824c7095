#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/collation.h"
#include "platform/win/text_codec.h"
#include "platform/win/windows.h"

namespace {

TEST(Windows1252, MapsToUnicodeAndBack) {
  struct Case {
    std::string ansi;
    std::string utf8;
  } cases[] = {
      {"plain", "plain"},
      {"\x80", "\xE2\x82\xAC"},         // euro sign
      {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"caf\xE9", "caf\xC3\xA9"},
      {"\x8A\x9F", "\xC5\xA0\xC5\xB8"},  // S caron, Y diaeresis
      {"\x81", "\xC2\x81"},              // undefined in 1252: kept as the C1 control
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Windows1252ToUtf8(c.ansi), c.utf8);
    EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.ansi);
  }
  EXPECT_EQ(Utf8ToWindows1252("\xE4\xB8\xAD"), "?") << "a character that 1252 lacks";
  EXPECT_EQ(ProgramTextToUtf8("caf\xC3\xA9"), "caf\xC3\xA9") << "valid UTF-8 shows as it is";
  EXPECT_EQ(ProgramTextToUtf8("caf\xE9"), "caf\xC3\xA9") << "other bytes show as 1252";
}

TEST(Utf8Cut, NeverInsideACharacterOfATextKnownAsFarAsTheCut) {
  struct Case {
    const char* text;
    std::size_t n;
    std::size_t cut;
  } cases[] = {
      {"ab\xC3\xA9", 3, 2},        {"ab\xC3\xA9", 4, 4},         {"ab\xC3\xA9", 9, 4},
      {"a\xE2\x82\xAC", 2, 1},     {"a\xE2\x82\xAC", 3, 1},      {"a\xF0\x9F\x98\x80", 4, 1},
      {"a\xE2\x82", 2, 1},         // the text stops inside the character: still UTF-8 so far
      {"a\xC3\xA9\xE0", 2, 1},     {"a\xC3\xA9\xF0\x9F", 2, 1},  // leads that need a high second byte
      {"a\xE9t\xE9", 2, 2},         // Windows-1252
      {"a\xC3\xA9\xE0\x80", 2, 2},  // an overlong form is not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8CutLength(c.text, c.n), c.cut) << c.text << " at " << c.n;
}

TEST(AnsiCase, MapsStringsBuffersAndSingleCharacters) {
  char text[] = "Caf\xE9 \x9A\xFF\xDF x";
  AnsiUpper(text);
  EXPECT_STREQ(text, "CAF\xC9 \x8A\x9F\xDF X") << "sharp s has no capital";
  AnsiLower(text);
  EXPECT_STREQ(text, "caf\xE9 \x9A\xFF\xDF x");
  char buffer[] = {'A', 'B', 0, 'C'};
  EXPECT_EQ(AnsiLowerBuff(buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), std::string("ab\0c", 4));
  auto single = reinterpret_cast<std::uintptr_t>(AnsiUpper(reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(0xE9))));
  EXPECT_EQ(single, 0xC9u);
  EXPECT_TRUE(IsCharAlpha('\xE9'));
  EXPECT_FALSE(IsCharAlpha('\xD7')) << "the multiplication sign";
  EXPECT_TRUE(IsCharUpper('\xC9'));
  EXPECT_TRUE(IsCharLower('\xDF'));
  EXPECT_TRUE(IsCharAlphaNumeric('7'));
  EXPECT_FALSE(IsCharAlphaNumeric('-'));
}

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(Collation, OneOrderForSortingAndSearching) {
  struct Case {
    const char* a;
    const char* b;
    int cmp;   // lstrcmp
    int cmpi;  // lstrcmpi
  } cases[] = {
      {"abc", "abc", 0, 0},
      {"abc", "ABC", -1, 0},
      {"ABC", "abd", -1, -1},
      {"comp.lang.c", "comp.lang.c++", -1, -1},
      {"alt.binaries", "alt.bin", 1, 1},
      {"caf\xE9", "cafe", 1, 1},     // an accent after the plain letter
      {"caf\xE9", "caff", -1, -1},   // but the accented letter is still an e
      {"CAF\xC9", "caf\xE9", 1, 0},
      {"a1", "aa", -1, -1},          // digits before letters
      {"a-b", "a1", -1, -1},         // punctuation before digits
      {"", "a", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(lstrcmp(c.a, c.b)), c.cmp) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(lstrcmp(c.b, c.a)), -c.cmp) << c.b << " vs " << c.a;
    EXPECT_EQ(Sign(lstrcmpi(c.a, c.b)), c.cmpi) << c.a << " vs " << c.b;
  }
  // A sorted list can be searched with the same function.
  std::vector<std::string> names = {"news.software", "Alt.test", "alt.TEST2", "comp.os", "alt.test", "ALT.test"};
  std::sort(names.begin(), names.end(), [](const std::string& x, const std::string& y) { return lstrcmp(x.c_str(), y.c_str()) < 0; });
  EXPECT_EQ(names, (std::vector<std::string>{"alt.test", "Alt.test", "ALT.test", "alt.TEST2", "comp.os", "news.software"}));
  auto found = std::lower_bound(names.begin(), names.end(), std::string("comp.os"),
                                [](const std::string& x, const std::string& y) { return lstrcmp(x.c_str(), y.c_str()) < 0; });
  ASSERT_NE(found, names.end());
  EXPECT_EQ(*found, "comp.os");
}

// The precomputed first level orders every pair of texts as the collation does wherever it
// tells them apart, and ties exactly the texts that differ only in case and accents.
TEST(Collation, PrimaryKeysOrderAsTheFirstLevel) {
  std::vector<std::string> texts;
  for (int c = 1; c < 256; ++c) texts.push_back(std::string(1, static_cast<char>(c)));
  for (const char* t : {"", "caf\xE9", "cafe", "CAFE", "caff", "caf", "a1", "aa", "a-b", "A B", "\xDF", "ss", "\xC6x",
                        "ax", "Zed", "zed", "10", "9", "\x9C", "oe", "\xFF", "y"})
    texts.push_back(t);
  auto key = [](const std::string& t) {
    std::string k(t.size(), '\0');
    AnsiPrimaryCollationKey(t, k.data());
    return k;
  };
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      const int byKey = Sign(key(a).compare(key(b)));
      const int collated = Sign(AnsiCollate(a, b, true));
      if (byKey != 0) {
        EXPECT_EQ(byKey, collated) << a << " vs " << b;
        EXPECT_EQ(byKey, Sign(AnsiCollate(a, b, false))) << a << " vs " << b;
      } else {
        // Tied texts stand in the same place among all the others.
        for (const std::string& c : texts) {
          if (key(c) == key(a)) continue;
          EXPECT_EQ(Sign(AnsiCollate(a, c, true)), Sign(AnsiCollate(b, c, true))) << a << " vs " << b << " by " << c;
        }
      }
    }
  }
  for (const std::string& t : texts) EXPECT_EQ(key(t).find('\0'), std::string::npos) << t;
  EXPECT_EQ(key("caf\xE9"), key("CAFE"));
  EXPECT_NE(key("caf\xE9"), key("caff"));
}

TEST(LString, CopiesRespectTheSize) {
  char buffer[6];
  lstrcpyn(buffer, "abcdefgh", 6);
  EXPECT_STREQ(buffer, "abcde");
  lstrcpy(buffer, "ab");
  lstrcat(buffer, "cd");
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(lstrlen(buffer), 4);
  EXPECT_EQ(lstrlen(nullptr), 0);
}

}  // namespace
