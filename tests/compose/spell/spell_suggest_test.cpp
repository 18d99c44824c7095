/*
 * Covers suggestions from the inside out: the similarity score of two words, the bounded list that
 * ranks candidates, and the fitting of a candidate to the written word's capitals. The later tests
 * go through the engine, where these combine with the lexicons in the slots and with the search
 * depth. The small word lists are chosen so that a single rule decides the expected order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/spell/spell_engine.h"
#include "compose/spell/spell_suggest.h"
#include "tests/compose/spell/spell_fixture.h"

namespace {

using spell::ScoreSimilarity;

TEST(SpellSuggest, SimilarityScores) {
  struct Case {
    const char* key;
    const char* candidate;
    int score;
  };
  // An exact match scores 100 and an accent alone costs 5 points. "catalog" and "abcde" score 0
  // although they begin with the key, so a shared beginning is not enough.
  const Case cases[] = {
      {"teh", "the", 55},       {"speling", "spelling", 88}, {"helo", "hello", 79}, {"word", "word", 100},
      {"cat", "catalog", 0},    {"ab", "abcde", 0},          {"", "", 0},           {"caf\xE9", "cafe", 95},
  };
  for (const Case& c : cases) EXPECT_EQ(ScoreSimilarity(c.key, c.candidate), c.score) << c.key << " " << c.candidate;
}

TEST(SpellSuggest, CandidateListOrder) {
  spell::CandidateList list(10);
  // The list holds ten, so "w0" to "w9" fill it. "w10" has the same score, would go behind them
  // and is dropped.
  for (int i = 0; i < 11; ++i) list.InsertSpellCandidate(("w" + std::to_string(i)).c_str(), 50);
  ASSERT_EQ(list.Get().size(), 10u);
  EXPECT_EQ(list.Get().front().word, "w0");
  EXPECT_EQ(list.Get().back().word, "w9") << "equal scores keep the order found";
  list.InsertSpellCandidate("better", 60);
  // Matches "w3" without regard to case, so it is taken as a duplicate even at 90 points.
  // Otherwise it would now stand ahead of "better".
  list.InsertSpellCandidate("W3", 90);
  EXPECT_EQ(list.Get().front().word, "better");
  EXPECT_EQ(list.Get().back().word, "w8");
  EXPECT_EQ(list.Get().size(), 10u);
  list.InsertSpellCandidate("worse", 10);
  EXPECT_EQ(list.Get().back().word, "w8") << "a newcomer that would go last is dropped";
}

TEST(SpellSuggest, CasePattern) {
  struct Case {
    const char* written;
    const char* candidate;
    const char* shown;
  };
  // A leading "L'" or apostrophe and a trailing possessive are carried over from the written word,
  // and the candidate replaces what lies between. Capitals are copied letter by letter, as "tHe"
  // with "them" gives "tHem", but a word written wholly in capitals gives capitals throughout.
  const Case cases[] = {
      {"Teh", "the", "The"},       {"TEH", "the", "THE"},           {"teh", "the", "the"},
      {"L'homem", "homme", "L'homme"}, {"'tsi", "tis", "'tis"},     {"Jonh's", "john", "John's"},
      {"JONH'S", "john", "JOHN'S"}, {"dgos'", "dogs", "dogs'"},     {"tHe", "them", "tHem"},
      {"Speling", "spelling", "Spelling"},
  };
  for (const Case& c : cases) EXPECT_EQ(spell::ApplyCasePattern(c.written, c.candidate), c.shown) << c.written;
}

TEST(SpellSuggest, RanksAcrossSlotsAndSplits) {
  SpellSessionFixture f;
  // The change list has no path and lives in memory. It stays empty until "teh" is added, so the
  // first expectations rest on the compressed lexicon alone.
  ASSERT_EQ(SpellCreateLexicon(f.Session(), 1, nullptr, 0, 1033), 1);
  f.OpenCompressed(3, {"the", "then", "tea", "ten", "a", "lot", "spelling", "hello", "cat"});
  // "the" scores 55 against "teh", and both "ten" and "tea" rank above it. The capital of the
  // written word is applied to each suggestion.
  EXPECT_EQ(f.Suggest("Teh"), (std::vector<std::string>{"Ten", "Tea", "The", "Then"}));
  EXPECT_EQ(f.Suggest("TEH")[2], "THE");
  EXPECT_EQ(SpellAddWord(f.Session(), 1, "teh", "the"), 0);
  EXPECT_EQ(f.Suggest("teh").front(), "the") << "a change-all entry comes first, at 99";
  // "a" and "lot" are both in the lexicon, which is what allows the split.
  EXPECT_EQ(f.Suggest("alot").front(), "a lot") << "two words run together";
  EXPECT_EQ(f.Suggest("speling", 1), (std::vector<std::string>{"spelling"}));
  EXPECT_TRUE(f.Suggest("''").empty());

  // Ten bytes are exactly enough for "spelling", its terminating zero and the zero that ends the
  // list. A stated size of 8 is refused with -8.
  char buffer[10];
  std::int16_t scores[10];
  EXPECT_EQ(SpellSuggest(f.Session(), "teh", -1, buffer, 8, scores, 10), -8);
  EXPECT_EQ(SpellSuggest(f.Session(), "speling", -1, buffer, sizeof buffer, scores, 10), 0);
  EXPECT_STREQ(buffer, "spelling");
  EXPECT_EQ(scores[0], 88);
}

TEST(SpellSuggest, DepthWidensUntilSomethingIsFound) {
  SpellSessionFixture f;
  f.OpenCompressed(3, {"xylophone", "phone", "bone", "zone"});
  // At depth -1 the search goes from one level to the next while nothing has been found, so a
  // result at level 2 ends it.
  EXPECT_EQ(f.Suggest("bneo"), (std::vector<std::string>{"bone"})) << "level 2: the buckets of the first letter";
  // No bucket begins with the key's first letter; the search widens to every bucket.
  const std::vector<std::string> widest = f.Suggest("qone");
  ASSERT_GE(widest.size(), 2u);
  EXPECT_EQ(widest[0], "bone");
  EXPECT_EQ(widest[1], "zone");
  char buffer[100];
  std::int16_t scores[10];
  // A fixed depth does not widen. Finding nothing is still a success, with result 0 and an empty
  // list in the buffer.
  for (int depth : {0, 1, 2}) {
    EXPECT_EQ(SpellSuggest(f.Session(), "qone", depth, buffer, sizeof buffer, scores, 10), 0);
    EXPECT_STREQ(buffer, "") << "depth " << depth << " alone finds nothing";
  }
}

}  // namespace
