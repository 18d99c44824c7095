/*
 * Tests the engine's plain function interface, in which a session holds numbered slots and a slot
 * holds one lexicon. Opening or creating returns the index used, and a negative number is an error
 * code. Word changes stay in memory until the lexicon is saved or its slot is closed, so the tests
 * read the file back after each such step. Sessions come from a table shared by the whole process,
 * which is why each test closes what it opened.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "compose/spell/spell_engine.h"
#include "tests/compose/spell/spell_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SpellEngine, SixteenSessionsAndTheLowestFreeIndex) {
  std::vector<int> sessions;
  // Indexes are handed out from 0 upwards, so the expectations below hold only if no earlier test
  // left a session open.
  for (int i = 0; i < 16; ++i) sessions.push_back(SpellOpenSession());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sessions[i], i);
  EXPECT_EQ(SpellOpenSession(), -1);
  EXPECT_EQ(SpellCloseSession(3), 0);
  // Index 3 was just freed and is the lowest free one. The vector still lists 3, so the loop below
  // closes this reopened session as well.
  EXPECT_EQ(SpellOpenSession(), 3);
  for (int s : sessions) EXPECT_EQ(SpellCloseSession(s), 0);
  // A closed index and one past the table give the same code, -2.
  EXPECT_EQ(SpellCloseSession(3), -2);
  EXPECT_EQ(SpellCloseSession(16), -2);
}

TEST(SpellEngine, ChecksRunInOrder) {
  // Runs before the fixture opens its session, so number 5 is not in use.
  EXPECT_EQ(SpellCreateLexicon(5, 0, nullptr, 1, 1033), -2) << "no such session";
  SpellSessionFixture f;
  const int s = f.Session();
  // Slot 99 and type 3 are both bad, so the code returned shows which check comes first. The next
  // line has a good type and fails on the slot.
  EXPECT_EQ(SpellCreateLexicon(s, 99, nullptr, 3, 1033), -6) << "the type is checked before the slot";
  EXPECT_EQ(SpellCreateLexicon(s, 16, nullptr, 1, 1033), -7);
  EXPECT_EQ(SpellOpenLexicon(s, -1, "x", -1), -7);
  EXPECT_EQ(SpellOpenLexicon(s, 0, f.dir.File("missing.tlx").c_str(), -1), -4);
  EXPECT_EQ(SpellCountWords(s, 0), -7) << "a failed open leaves the slot empty";
  EXPECT_EQ(SpellCloseLexicon(s, 4), -7);
  EXPECT_EQ(SpellSaveLexicon(s, 4), -7);
  EXPECT_EQ(SpellAddWord(s, 4, "word", nullptr), -7);

  // Type 0 pairs a word with its replacement, while type 1 holds bare words. That is why the same
  // call with a null replacement fails here with -10.
  EXPECT_EQ(SpellCreateLexicon(s, 1, nullptr, 0, 1033), 1);
  EXPECT_EQ(SpellAddWord(s, 1, "teh", nullptr), -10) << "a change list needs a replacement";
  EXPECT_EQ(SpellAddWord(s, 1, "teh", "the"), 0);
  f.OpenCompressed(3, {"alpha", "beta"});
  // A compressed lexicon cannot be edited: adding and clearing both return -9.
  EXPECT_EQ(SpellAddWord(s, 3, "gamma", nullptr), -9);
  EXPECT_EQ(SpellClearLexicon(s, 3), -9);
  EXPECT_EQ(SpellCountWords(s, 3), 0) << "a compressed lexicon counts no words";
  EXPECT_EQ(SpellCreateLexicon(s, 2, nullptr, 1, 1033), 2);
  EXPECT_EQ(SpellCountWords(s, 2), 0);
  EXPECT_EQ(SpellCheckText(17, 0x80000, "word", nullptr, 0), -2);
}

TEST(SpellEngine, ClosingTheSessionWritesNothingClosingTheSlotWrites) {
  TempDir dir;
  const std::string path = dir.File("custom.tlx");
  int s = SpellOpenSession();
  ASSERT_EQ(SpellCreateLexicon(s, 2, path.c_str(), 1, 1033), 2);
  // Creating a lexicon with a path writes its header at once: language 1033, type 1, no words.
  EXPECT_EQ(ReadWholeFile(path), "#LID 1033 1 0\r\n");
  EXPECT_EQ(SpellAddWord(s, 2, "Kolvi", nullptr), 0);
  EXPECT_EQ(SpellCloseSession(s), 0);
  EXPECT_EQ(ReadWholeFile(path), "#LID 1033 1 0\r\n") << "closing the session drops the change";

  s = SpellOpenSession();
  ASSERT_EQ(SpellOpenLexicon(s, 2, path.c_str(), -1), 2);
  EXPECT_EQ(SpellCloseLexicon(s, 2), 0);
  EXPECT_EQ(ReadWholeFile(path), "#LID 1033 1 0\r\n") << "an unchanged lexicon is not written";
  ASSERT_EQ(SpellOpenLexicon(s, 2, path.c_str(), -1), 2);
  EXPECT_EQ(SpellAddWord(s, 2, "Kolvi's", nullptr), 0);
  EXPECT_EQ(SpellAddWord(s, 2, "ABC", nullptr), 0);
  EXPECT_EQ(SpellCloseLexicon(s, 2), 0);
  // The possessive ending is dropped, capitals are folded to lower case and the words are sorted.
  // The header's count follows, from 0 to 2.
  EXPECT_EQ(ReadWholeFile(path), "#LID 1033 1 2\r\nabc\r\nkolvi\r\n");

  ASSERT_EQ(SpellOpenLexicon(s, 2, path.c_str(), -1), 2);
  EXPECT_EQ(SpellAddWord(s, 2, "KOLVI", nullptr), 0) << "already present";
  EXPECT_EQ(SpellCountWords(s, 2), 2);
  // Saving goes through a file named after the lexicon with ".tmp" added, so this name has to
  // match the engine's for the failure below to happen.
  const std::string dirPath = path + ".tmp";
  // A directory where the temporary file would go makes the save fail.
  ASSERT_EQ(::mkdir(dirPath.c_str(), 0700), 0);
  EXPECT_EQ(SpellCloseLexicon(s, 2), -4) << "a re-added word still marks the lexicon modified";
  EXPECT_EQ(SpellCountWords(s, 2), 2) << "the slot stays open after a failed write";
  ::rmdir(dirPath.c_str());
  // The failed close kept both words and the slot, so a third word can be added and the lot saved
  // once the obstacle is gone.
  EXPECT_EQ(SpellAddWord(s, 2, "Tamsi", nullptr), 0);
  EXPECT_EQ(SpellSaveLexicon(s, 2), 0);
  EXPECT_EQ(ReadWholeFile(path), "#LID 1033 1 3\r\nabc\r\nkolvi\r\ntamsi\r\n");
  EXPECT_EQ(SpellCountWords(s, 2), 3) << "saving keeps the lexicon open";
  // With the file deleted, a write on closing would bring it back, so its absence afterwards
  // proves that nothing was written.
  std::remove(path.c_str());
  EXPECT_EQ(SpellCloseLexicon(s, 2), 0);
  EXPECT_FALSE(std::ifstream(path).good()) << "a saved lexicon is not written again on closing";
  EXPECT_EQ(SpellCloseSession(s), 0);
}

TEST(SpellEngine, PathsAreKeptWhole) {
  TempDir dir;
  // Each folder adds 28 characters, so four of them and the file name make 122 before the
  // temporary directory is counted, well past the 79 asserted below. They are made one at a time
  // because mkdir does not create parents.
  std::string deep = dir.Path();
  for (int i = 0; i < 4; ++i) {
    deep += "a-rather-long-folder-name-" + std::to_string(i) + "/";
    ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
  }
  const std::string path = deep + "custom.tlx";
  ASSERT_GT(path.size(), 79u);
  const int s = SpellOpenSession();
  ASSERT_EQ(SpellCreateLexicon(s, 2, path.c_str(), 1, 1033), 2);
  EXPECT_EQ(SpellAddWord(s, 2, "word", nullptr), 0);
  EXPECT_EQ(SpellCloseLexicon(s, 2), 0);
  EXPECT_EQ(ReadWholeFile(path), "#LID 1033 1 1\r\nword\r\n");
  // Creation writes the header straight away, so a missing parent folder shows up here as -4 and
  // not at a later save.
  EXPECT_EQ(SpellCreateLexicon(s, 2, (dir.Path() + "no/such/dir.tlx").c_str(), 1, 1033), -4);
  EXPECT_EQ(SpellCloseSession(s), 0);
}

}  // namespace
