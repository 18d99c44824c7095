/*
 * Checks how a typed word becomes a lookup key and how option bits and slot order decide the
 * result code. A code of 0 accepts the word and 1 means unknown. Without option 0x80000 even xyzzy
 * gives 0, so a case that is meant to reach the lexicon must set it.
 */
#include <gtest/gtest.h>

#include "compose/spell/spell_check.h"
#include "compose/spell/spell_engine.h"
#include "tests/compose/spell/spell_fixture.h"

namespace {

TEST(SpellCheck, NormalizeWord) {
  struct Case {
    const char* word;
    const char* key;
  };
  const Case cases[] = {
      {"John's", "john"},           {"l'homme", "homme"},        {"dogs'", "dogs"},
      {"rock'n'roll", "rock'n'roll"}, {"'tis", "tis"},          {"''xy", "xy"},
      {"'", ""},                     {"", ""},                    {"two words", "two"},
      {"\xC9T\xC9", "\xE9t\xE9"},    {"abcdefghijklmnopqrstuvwxyzABCDEFG", "abcdefghijklmnopqrstuvwxyzabcd"},
  };
  for (const Case& c : cases) {
    // 30 letters and a terminator: the last case has 33 letters and loses its final three.
    char key[31];
    EXPECT_EQ(spell::NormalizeWord(c.word, key), static_cast<int>(strlen(c.key))) << c.word;
    EXPECT_STREQ(key, c.key) << c.word;
  }
}

TEST(SpellCheck, OptionsAcceptReportAndLookUp) {
  SpellSessionFixture f;
  // qu' is stored with its apostrophe because option 0x200000 accepts qu'il by its pieces, qu' and
  // il. qu'elle still fails, as elle is not listed.
  f.OpenCompressed(3, {"word", "il", "qu'", "nasa"});
  struct Case {
    const char* word;
    unsigned options;
    int result;
  };
  // Report bits are added to the lookup result: abc123 with 0x40000 gives 0x21, which is 0x20 for
  // the digits plus 1 for unknown.
  const Case cases[] = {
      {"NASA", 0x8, 0},                 {"I", 0x8, 0},                 {"Xyzzy", 0x1, 0},
      {"abc123", 0x4, 0},               {"abc123", 0x80000, 1},        {"abc123", 0x80000 | 0x40000, 0x21},
      {"wOrd", 0x2, 0},                 {"wOrd", 0x80000 | 0x20000, 0x10}, {"word", 0x80000 | 0x10000, 0x08},
      {"Word", 0x80000 | 0x10000, 0},   {"qu'il", 0x80000, 1},         {"qu'il", 0x80000 | 0x200000, 0},
      {"qu'elle", 0x80000 | 0x200000, 1}, {"Word's", 0x80000, 0},     {"xyzzy", 0, 0},
      {"'", 0x80000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(f.Check(c.word, c.options), c.result) << c.word << " " << std::hex << c.options;
  }
  char buffer[31];
  EXPECT_EQ(SpellCheckText(f.Session(), 0x80000 | 0x20000, "wOrD", buffer, sizeof buffer), 0x10);
  EXPECT_STREQ(buffer, "word");
  EXPECT_EQ(SpellCheckText(f.Session(), 0x80000 | 0x20000, "WoRd", buffer, sizeof buffer), 0x10);
  EXPECT_STREQ(buffer, "Word");
}

TEST(SpellCheck, AnEarlierSlotWins) {
  SpellSessionFixture f;
  ASSERT_EQ(SpellCreateLexicon(f.Session(), 0, nullptr, 1, 1033), 0);
  ASSERT_EQ(SpellCreateLexicon(f.Session(), 1, nullptr, 0, 1033), 1);
  f.OpenCompressed(3, {"colour", "color"});
  // Slot 3 alone would accept colour with 0, so the 2 below proves that slot 1 is asked first.
  EXPECT_EQ(SpellAddWord(f.Session(), 1, "colour", "color"), 0);
  char buffer[31];
  EXPECT_EQ(SpellCheckText(f.Session(), 0x80000, "Colour", buffer, sizeof buffer), 2) << "the change list comes first";
  EXPECT_STREQ(buffer, "color");
  EXPECT_EQ(SpellAddWord(f.Session(), 0, "colour", nullptr), 0);
  EXPECT_EQ(SpellCheckText(f.Session(), 0x80000, "Colour", buffer, sizeof buffer), 0) << "an ignored word is accepted first";
}

}  // namespace
