/*
 * Gives engine tests a session and fills its slots from word lists, writing a lexicon file into a
 * temporary directory and then opening it. Both kinds of file share one counter for their names,
 * so lexicons in the same test do not overwrite each other.
 */
#include "tests/compose/spell/spell_fixture.h"

#include <gtest/gtest.h>

#include "compose/spell/compressed_lexicon_writer.h"
#include "compose/spell/spell_engine.h"

// EXPECT is used because the ASSERT macros return from the function, which a constructor does not
// allow.
SpellSessionFixture::SpellSessionFixture() : session(SpellOpenSession()) { EXPECT_GE(session, 0); }

// Frees the session index for later tests. The directory member is destroyed after this body, so
// the files still exist while the session closes.
SpellSessionFixture::~SpellSessionFixture() { SpellCloseSession(session); }

std::string SpellSessionFixture::OpenCompressed(int slot, const std::vector<std::string>& words, int cacheLimit) {
  const std::string path = dir.File("lexicon" + std::to_string(++files) + ".clx");
  spell::LexiconWriteResult result;
  EXPECT_TRUE(spell::WriteCompressedLexicon(path, words, 1033, spell::ChooseFragments(words), result)) << result.error;
  EXPECT_EQ(SpellOpenLexicon(session, slot, path.c_str(), cacheLimit), slot);
  return path;
}

std::string SpellSessionFixture::OpenText(int slot, int type, const std::vector<std::string>& lines) {
  const std::string path = dir.File("lexicon" + std::to_string(++files) + ".tlx");
  // The count is the number of lines given, comments and blanks included, so it can be higher than
  // the number of words loaded.
  std::string text = "#LID 1033 " + std::to_string(type) + " " + std::to_string(lines.size()) + "\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  WriteWholeFile(path, text);
  EXPECT_EQ(SpellOpenLexicon(session, slot, path.c_str(), -1), slot);
  return path;
}

int SpellSessionFixture::Check(const char* word, unsigned options) {
  char buffer[31];
  return SpellCheckText(session, options, word, buffer, sizeof buffer);
}

std::vector<std::string> SpellSessionFixture::Suggest(const char* word, int maxCount) {
  // Words come back one after another, each with its terminating zero, and an empty word ends the
  // list: "ten", "tea", "" takes 9 bytes. The scores array has 16 entries, so maxCount must not
  // exceed that.
  char buffer[400];
  std::int16_t scores[16];
  std::vector<std::string> words;
  // An error gives an empty list, just as finding nothing does. Tests that need the code call the
  // engine directly.
  if (SpellSuggest(session, word, -1, buffer, sizeof buffer, scores, maxCount) != 0) return words;
  for (const char* p = buffer; *p; p += words.back().size() + 1) words.emplace_back(p);
  return words;
}

std::string ShippedLexicon(const char* name) { return std::string(KOLVI_BUILD_DIR) + "/" + name; }
