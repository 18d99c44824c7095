// The main lexicons the build makes from the installed word lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/spell/spell_chars.h"
#include "compose/spell/spell_engine.h"
#include "tests/compose/spell/spell_fixture.h"

namespace {

// A session with a language's main lexicons in slots 3 and 4, as the front end fills them.
class ShippedSession {
 public:
  // French words are checked with their elided pieces, as the front end does.
  explicit ShippedSession(const char* code)
      : session(SpellOpenSession()), options(0x80000 | 0x8 | 0x4 | (std::string(code) == "frn" ? 0x200000 : 0)) {
    // The open call returns the slot number on success, so 3 and 4 are the expected results. A
    // constructor cannot use the ASSERT macros, which return from the function; a lexicon that
    // fails to open is therefore reported and the test goes on without it.
    const std::string name = std::string("main") + code;
    EXPECT_EQ(SpellOpenLexicon(session, 3, ShippedLexicon((name + ".tlx").c_str()).c_str(), -1), 3);
    EXPECT_EQ(SpellOpenLexicon(session, 4, ShippedLexicon((name + ".clx").c_str()).c_str(), -1), 4);
  }
  ~ShippedSession() { SpellCloseSession(session); }

  // Gives only the result code and drops any correction written to the buffer. The 31 bytes hold a
  // word of 30 letters and its terminator.
  int Check(const char* word) {
    char buffer[31];
    return SpellCheckText(session, options, word, buffer, sizeof buffer);
  }

  // The words of a text that the lexicons do not accept.
  std::vector<std::string> Problems(const std::string& text) {
    std::vector<std::string> problems;
    std::string word;
    // Runs one step past the end and sees a space there, so a word that ends the text is checked
    // too. The cast to unsigned char keeps accented letters such as 0xE9 from becoming negative.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
      // Apostrophes stay in the word, so she's and can't reach the engine whole, which then
      // decides what to strip.
      if (spell::IsSpellLetter(c) || c == '\'') {
        word.push_back(static_cast<char>(c));
      } else if (!word.empty()) {
        if (Check(word.c_str()) != 0) problems.push_back(word);
        word.clear();
      }
    }
    return problems;
  }

  std::vector<std::string> Suggest(const char* word) {
    // Room for ten words of 30 letters with their terminators, 10 * 31 = 310, and the empty string
    // that ends the list. Suggestions lie one after another: for "the", "then" the pointer moves
    // by 4, then by 5, and stops at the empty string.
    char buffer[311];
    std::int16_t scores[10];
    std::vector<std::string> words;
    if (SpellSuggest(session, word, -1, buffer, sizeof buffer, scores, 10) != 0) return words;
    for (const char* p = buffer; *p; p += words.back().size() + 1) words.emplace_back(p);
    return words;
  }

 private:
  int session;
  std::uint32_t options;
};

TEST(ShippedLexicon, EnglishSpellings) {
  ShippedSession american("enu");
  ShippedSession british("eng");
  EXPECT_NE(american.Check("colour"), 0);
  EXPECT_EQ(american.Check("color"), 0);
  EXPECT_EQ(british.Check("colour"), 0);
  EXPECT_EQ(american.Check("teh"), 4) << "a common misspelling with its correction";
  // The suggestion follows the capital of the word asked about.
  EXPECT_EQ(american.Suggest("Teh").front(), "The");
  EXPECT_EQ(american.Suggest("speling").front(), "spelling");

  const std::string paragraph =
      "Yesterday I received a letter from my grandmother, who lives in a small village near the "
      "mountains. She wrote that the weather had been unusualy warm for the season, and that her "
      "garedn was full of flowers. She hopes to visit us next summer, if her health allows it, and "
      "she's promised to bring a basket of apples from her orchard; the children can't wait. It "
      "would be their first visit to the city since the accident in 1998, and they are looking "
      "forward to the museums, the river and the old harbour's ships, which they have only seen "
      "in pictures. Nobody knows whether the trains will be on time, but evreyone is hopeful.";
  // Comparing the whole list, in text order, catches false alarms as well as missed errors:
  // harbour's, she's and can't must pass.
  EXPECT_EQ(british.Problems(paragraph), (std::vector<std::string>{"unusualy", "garedn", "evreyone"}));
}

TEST(ShippedLexicon, EveryLanguageOpensAndKnowsItsWords) {
  const std::pair<const char*, const char*> samples[] = {
      {"frn", "aujourd'hui"}, {"frn", "\xE9t\xE9"}, {"frn", "qu'il"}, {"frn", "lorsqu'elle"}, {"ger", "Stra\xDF" "e"}, {"ger", "M\xFCller"},
      {"spa", "ma\xF1" "ana"},  {"itn", "citt\xE0"},
  };
  for (const auto& [code, word] : samples) {
    // A new session for each sample, so French is opened afresh for each of its words and nothing
    // carries over between them.
    ShippedSession session(code);
    EXPECT_EQ(session.Check(word), 0) << code << " " << word;
    EXPECT_NE(session.Check("qwzxv"), 0) << code;
  }
}

}  // namespace
