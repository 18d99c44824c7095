/*
 * Checks the plain text lexicon file: a header with language, type and count, then one entry per
 * line. Some tests use TextLexicon directly and others go through an engine session, where the
 * same entries are looked up, counted and written back. Files are written by hand, loaded, and
 * compared byte for byte after saving, since sorting, removal of repeats and the escape for # show
 * there.
 */
#include <gtest/gtest.h>

#include <string>

#include "compose/spell/spell_engine.h"
#include "compose/spell/text_lexicon.h"
#include "tests/compose/spell/spell_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using spell::TextLexicon;

TEST(TextLexicon, HeaderCases) {
  TempDir dir;
  struct Case {
    const char* header;
    int result;
  };
  // The first token only has to begin with #, and tabs or several spaces may separate the fields.
  // Types run from 0 to 2. The limit is tested on the header's count: 2107 gives -12 although the
  // file holds a single word.
  const Case cases[] = {
      {"#LID 1033 1 3", 0},         {"#LID\t2057  2\t0", 0}, {"# 7 0 0", 0},
      {"#LID 1033 1", -6},          {"#LID 1033", -6},        {"LID 1033 1 3", -6},
      {"", -6},                     {"#LID 1033 3 0", -6},    {"#LID 1033 1 2106", 0},
      {"#LID 1033 1 2107", -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const std::string path = dir.File("h.tlx");
    WriteWholeFile(path, std::string(c.header) + "\r\nword\r\n");
    TextLexicon* lexicon = nullptr;
    EXPECT_EQ(TextLexicon::Load(path.c_str(), lexicon), c.result);
    // The pointer is set only when loading succeeds. After a failure it is still null, which
    // delete accepts.
    EXPECT_EQ(lexicon != nullptr, c.result == 0);
    delete lexicon;
  }
  int language = 0;
  int type = 0;
  // A bare line feed ends the header here, and no words follow it, as Probe reports the language
  // and type from the header alone.
  WriteWholeFile(dir.File("p.tlx"), "#LID 2057 2 5\n");
  EXPECT_EQ(TextLexicon::Probe(dir.File("p.tlx").c_str(), language, type), 0);
  EXPECT_EQ(language, 2057);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(TextLexicon::Probe(dir.File("none.tlx").c_str(), language, type), -4);
}

TEST(TextLexicon, AFileOutOfOrderOrWithRepeatsIsSortedAndDeduplicatedOnLoad) {
  SpellSessionFixture f;
  // Seven lines give four entries: the comment is skipped, and "apple" and "MANGO" repeat earlier
  // words.
  const std::string path = f.OpenText(2, 1, {"zebra", "Apple", "# a comment", "mango", "apple", "", "MANGO"});
  EXPECT_EQ(SpellCountWords(f.Session(), 2), 4) << "the blank line is an empty word";
  for (const char* word : {"zebra", "apple", "Mango"}) EXPECT_EQ(f.Check(word), 0) << word;
  EXPECT_EQ(f.Check("kiwi"), 1);
  // The addition marks the lexicon as changed. Without it, closing would leave the file in its
  // unsorted state.
  EXPECT_EQ(SpellAddWord(f.Session(), 2, "kiwi", nullptr), 0);
  EXPECT_EQ(SpellCloseLexicon(f.Session(), 2), 0);
  // The blank entry sorts first. Of two spellings of a word the first one read is kept, hence
  // "Apple" and "mango".
  EXPECT_EQ(ReadWholeFile(path), "#LID 1033 1 5\r\n\r\nApple\r\nkiwi\r\nmango\r\nzebra\r\n");
}

TEST(TextLexicon, AWordThatBeginsWithAHashIsNotTakenForAComment) {
  TempDir dir;
  const std::string path = dir.File("hash.tlx");
  TextLexicon* lexicon = nullptr;
  // Type 0 is used so that the replacement is tested as well: it begins with # too, but is stored
  // without an escape because it does not start the line.
  ASSERT_EQ(TextLexicon::Create(path.c_str(), 0, 1033, lexicon), 0);
  for (const char* word : {"#tag", "##two", "#", "plain"}) EXPECT_EQ(lexicon->Insert(word, "#r"), 0);
  EXPECT_EQ(lexicon->Save(path.c_str()), 0);
  delete lexicon;
  // One more # is put before words that begin with one, so "#" becomes "##" and "##two" becomes
  // "###two". The order is that of the words without the escape.
  EXPECT_EQ(ReadWholeFile(path), "#LID 1033 0 4\r\n##:#r\r\n###two:#r\r\n##tag:#r\r\nplain:#r\r\n");
  // Appends two comment lines, one of them a lone #. The word "#" is stored as "##" and so stays
  // distinct from it.
  WriteWholeFile(path, ReadWholeFile(path) + "# a comment\r\n#\r\n");
  ASSERT_EQ(TextLexicon::Load(path.c_str(), lexicon), 0);
  ASSERT_EQ(lexicon->GetCount(), 4) << "lines with one leading # stay comments";
  char replacement[31];
  for (const char* word : {"#tag", "##two", "#", "plain"}) {
    EXPECT_EQ(lexicon->Find(word, replacement, sizeof replacement), 0) << word;
    EXPECT_STREQ(replacement, "#r");
  }
  delete lexicon;
}

TEST(TextLexicon, ReplacementListsAndTheirAnswers) {
  SpellSessionFixture f;
  // The two lists differ in type, and the answer tells which one matched: 2 for type 0 and 4 for
  // type 2.
  f.OpenText(1, 0, {"teh:the", "recieve:receive", "nocolon"});
  f.OpenText(2, 2, {"alot:a lot"});
  char buffer[31];
  EXPECT_EQ(SpellCheckText(f.Session(), 0x80000, "Teh", buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "the");
  EXPECT_EQ(SpellCheckText(f.Session(), 0x80000, "alot", buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "a lot");
  EXPECT_EQ(SpellCheckText(f.Session(), 0x80000, "nocolon", buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "") << "a line without a colon has an empty replacement";
  // Three bytes leave room for two letters and the terminating zero, and the result is the same as
  // with a full buffer.
  EXPECT_EQ(SpellCheckText(f.Session(), 0x80000, "teh", buffer, 3), 2);
  EXPECT_STREQ(buffer, "th") << "a short buffer takes what fits";
}

TEST(TextLexicon, GrowsToItsLimit) {
  SpellSessionFixture f;
  ASSERT_EQ(SpellCreateLexicon(f.Session(), 0, nullptr, 1, 1033), 0);
  // ASSERT ends the test at the first failure, where EXPECT would report every remaining word.
  for (int i = 0; i < TextLexicon::kMaxEntries; ++i) ASSERT_EQ(SpellAddWord(f.Session(), 0, ("w" + std::to_string(i)).c_str(), nullptr), 0);
  EXPECT_EQ(SpellAddWord(f.Session(), 0, "one-more", nullptr), -12);
  // The lookup comes before the check for room, so adding a word that is already there succeeds in
  // a full lexicon.
  EXPECT_EQ(SpellAddWord(f.Session(), 0, "w7", nullptr), 0) << "a present word needs no room";
  EXPECT_EQ(SpellCountWords(f.Session(), 0), TextLexicon::kMaxEntries);
  EXPECT_EQ(SpellClearLexicon(f.Session(), 0), 0);
  // Clearing empties the lexicon but keeps the slot open, so the count is 0 and not an error code.
  EXPECT_EQ(SpellCountWords(f.Session(), 0), 0);
}

}  // namespace
