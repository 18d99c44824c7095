/*
 * Follows spelling languages from the INI file to open sessions. SpellDir merges the [Languages]
 * entries with the built-in ones and keeps those with a main lexicon on disk; selecting a language
 * then opens its lexicons in a session of its own, and engine codes below zero turn into XError.
 * Custom lexicons lie in the home directory and main ones in the shared directory, so each test
 * first creates the shared files it wants found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/spell/compressed_lexicon_writer.h"
#include "compose/spell/spell_dir.h"
#include "compose/spell/spell_engine.h"
#include "foundation/ini_access.h"
#include "foundation/ini_paths.h"
#include "foundation/xerror.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/win_ini_fixture.h"

namespace {

// A new INI file in a home directory and a shared directory of small lexicons.
class SpellDirTest : public ::testing::Test {
 protected:
  // The paths must point at the new directories before SpellDir is used. It is reached through a
  // static Get, so it is reset before and after each test to keep one test's languages out of the
  // next.
  SpellDirTest() {
    SetIniPaths(ini.Dir().Path(), shared.Path());
    SpellDir::Reset();
  }
  ~SpellDirTest() override { SpellDir::Reset(); }

  void MakeLexicon(const char* name, const std::vector<std::string>& words) {
    spell::LexiconWriteResult result;
    ASSERT_TRUE(spell::WriteCompressedLexicon(shared.File(name), words, 1033, {}, result));
  }
  // Null for the key and value removes the whole section, including the built-in languages that a
  // new INI file lists. Entries written afterwards are then the only ones in it.
  static void OnlyIniLanguages() { IniWriteString("Languages", nullptr, nullptr); }

  IniFixture ini;
  TempDir shared;
};

TEST_F(SpellDirTest, ANewIniFileListsTheBuiltInLanguages) {
  const std::string text = ReadWholeFile(ini.IniPath());
  EXPECT_NE(text.find("\r\n\r\n[Languages]\r\n"
                      "enu=English (American),0,custenu.tlx,mainenu.tlx,mainenu.clx\r\n"
                      "eng=English (International),0,custeng.tlx,maineng.tlx,maineng.clx\r\n"
                      "frn=French,1,custfrn.tlx,mainfrn.tlx,mainfrn.clx\r\n"
                      "ger=German,0,custger.tlx,mainger.tlx,mainger.clx\r\n"
                      "spa=Spanish,0,custspa.tlx,mainspa.tlx,mainspa.clx\r\n"
                      "itn=Italian,0,custitn.tlx,mainitn.tlx,mainitn.clx\r\n"),
            std::string::npos);
}

TEST_F(SpellDirTest, TheIniFileOverTheBuiltInLanguagesAndMissingLexiconsSkipped) {
  MakeLexicon("mainenu.clx", {"color"});
  MakeLexicon("maineng.clx", {"colour"});
  MakeLexicon("own.clx", {"kolvi"});
  OnlyIniLanguages();
  // Blanks after the commas are dropped, and missing.tlx is passed over without moving own.clx
  // from its place, main path 1. The custom file need not exist.
  IniWriteString("Languages", "enu", "My English, 0, mine.tlx, missing.tlx, own.clx");
  IniWriteString("Languages", "eng", "Gone,0,gone.tlx,gone1.clx,gone2.clx");
  // x.tlx stands in the custom place and no main lexicon follows, so this entry cannot be used.
  IniWriteString("Languages", "xyz", "Nothing,0,x.tlx");

  SpellDir& dir = SpellDir::Get();
  ASSERT_NE(dir.Find("enu"), nullptr);
  EXPECT_EQ(dir.Find("enu")->GetDisplayName(), "My English");
  EXPECT_EQ(dir.Find("enu")->GetCustomPath(), ini.Dir().File("mine.tlx"));
  EXPECT_EQ(dir.Find("enu")->GetMainPath(1), shared.File("own.clx"));
  EXPECT_EQ(dir.Find("eng")->GetDisplayName(), "English (International)") << "the INI entry has no lexicon";
  EXPECT_EQ(dir.Find("eng")->GetLanguageId(), 2057);
  EXPECT_EQ(dir.Find("xyz")->GetCode(), "enu") << "an unknown language is checked as enu";
  EXPECT_EQ(dir.GetItems().size(), 2u) << "French and the others have no lexicons here";
}

TEST_F(SpellDirTest, SixteenIniEntriesLeaveNoRoomForBuiltInLanguages) {
  MakeLexicon("mainenu.clx", {"color"});
  MakeLexicon("own.clx", {"kolvi"});
  OnlyIniLanguages();
  // The eight odd entries have a lexicon and the eight even ones do not. All sixteen use up room,
  // though only eight become items, so the built-in enu finds no place even though mainenu.clx
  // exists.
  for (int i = 0; i < 16; ++i) {
    IniWriteString("Languages", ("l" + std::to_string(i)).c_str(), i % 2 ? "Odd,0,c.tlx,own.clx" : "Even,0,c.tlx,none.clx");
  }
  SpellDir& dir = SpellDir::Get();
  dir.Load();
  EXPECT_EQ(dir.GetItems().size(), 8u);
  EXPECT_EQ(dir.Find("l1")->GetLanguageId(), 9999);
  EXPECT_EQ(dir.Find("enu"), nullptr) << "the built-in enu was never tried";
  try {
    dir.SelectLanguage("l0", true);
    // Reached only if nothing was thrown: l0 was skipped, and enu, the usual substitute, is absent
    // too.
    FAIL() << "no language";
  } catch (const XError& e) {
    EXPECT_EQ(e.MessageId(), 4781);
    EXPECT_STREQ(e.what(), "No dictionaries are available for this message's language.");
  }
}

TEST_F(SpellDirTest, TheWindowsLanguageGivesTheDefaultSpellingLanguage) {
  // Letter case is ignored, Canadian French counts as French, and a code without an entry, such as
  // deu, falls back to enu.
  const std::pair<const char*, const char*> cases[] = {{"FRC", "frn"}, {"frc", "frn"}, {"ENG", "eng"}, {"ger", "ger"},
                                                       {"deu", "enu"}, {"", "enu"}};
  for (const auto& [windows, spelling] : cases) {
    WinIniFixture winIni(std::string("[intl]\r\nsLanguage=") + windows + "\r\n");
    EXPECT_EQ(GetDefaultSpellLanguage(), spelling) << windows;
  }
}

TEST_F(SpellDirTest, SessionsKeepTheIgnoreListAndForgetChangeAllPairsOnANewCheck) {
  MakeLexicon("mainenu.clx", {"color", "the"});
  MakeLexicon("maineng.clx", {"colour", "the"});
  WriteWholeFile(shared.File("mainenu.tlx"), "#LID 1033 2 0\r\n");
  WriteWholeFile(shared.File("maineng.tlx"), "#LID 2057 2 0\r\n");
  SpellDir& dir = SpellDir::Get();
  EXPECT_TRUE(dir.SelectLanguage("enu", true));
  // This reference is used to the end of the test, so the item must stay in place while languages
  // change and even after the sessions are closed.
  SpellDirItem& american = *dir.GetCurrent();
  char buffer[31];
  EXPECT_EQ(american.CheckWord("colour", buffer, sizeof buffer), 1);
  EXPECT_EQ(american.IgnoreWord("colour"), 0);
  EXPECT_EQ(american.AddChangeAll("teh", "the"), 0);
  EXPECT_TRUE(american.HasIgnoredWords());
  EXPECT_EQ(american.CheckWord("Teh", buffer, sizeof buffer), 2);
  EXPECT_EQ(american.AddToCustom("Kolvi"), 0);
  EXPECT_EQ(ReadWholeFile(ini.Dir().File("custenu.tlx")), "#LID 1033 1 1\r\nkolvi\r\n") << "an added word is written at once";

  // SelectLanguage returns true when the language changes, whatever its second argument. Starting
  // a new check in eng leaves the pairs of enu alone, which is why teh still gives 2 further down.
  EXPECT_TRUE(dir.SelectLanguage("eng", true));
  EXPECT_FALSE(american.AreLexiconsOpen());
  EXPECT_GE(american.GetSession(), 0) << "its session stays";
  EXPECT_EQ(ReadWholeFile(ini.Dir().File("custenu.tlx")), "#LID 1033 1 1\r\nkolvi\r\n") << "closing keeps the custom words";

  EXPECT_FALSE(dir.SelectLanguage("eng", false));
  EXPECT_TRUE(dir.SelectLanguage("enu", false));
  EXPECT_EQ(american.CheckWord("colour", buffer, sizeof buffer), 0) << "still ignored";
  EXPECT_EQ(american.CheckWord("teh", buffer, sizeof buffer), 2) << "the same check keeps its pairs";
  EXPECT_EQ(american.CheckWord("kolvi", buffer, sizeof buffer), 0);
  // The language is already current, hence false, but the second argument starts a new check and
  // clears its change-all pairs.
  EXPECT_FALSE(dir.SelectLanguage("enu", true));
  EXPECT_EQ(american.CheckWord("teh", buffer, sizeof buffer), 1) << "a new check forgets them";
  american.ClearIgnoreList();
  EXPECT_FALSE(american.HasIgnoredWords());

  CloseSpellSessions();
  EXPECT_EQ(american.GetSession(), -1);
  EXPECT_EQ(dir.GetCurrent(), nullptr);
}

TEST_F(SpellDirTest, EngineFailuresBecomeErrors) {
  // The file exists, so enu is listed; its contents are noticed only when the lexicon is opened.
  WriteWholeFile(shared.File("mainenu.clx"), std::string(700, 'x'));
  const std::pair<int, const char*> cases[] = {{-12, "Out of memory."}, {-9, "Spell checking dictionary is read only."},
                                               {-6, "Invalid spell checking dictionary file format."},
                                               {-4, "Unable to find spell checking dictionary file."}, {-2, "Internal error S-2"}};
  for (const auto& [code, text] : cases) {
    try {
      ThrowSpellError(code);
      FAIL();
    } catch (const XError& e) {
      EXPECT_STREQ(e.what(), text);
    }
  }
  // Results of zero or more pass through, so a call that returns a slot number can be wrapped
  // directly.
  EXPECT_EQ(ThrowSpellError(3), 3);
  EXPECT_THROW(SpellDir::Get().SelectLanguage("enu", true), XError) << "a damaged main lexicon";
  // A failed selection must not leave some of the language's lexicons open.
  EXPECT_FALSE(SpellDir::Get().Find("enu")->AreLexiconsOpen());
}

}  // namespace
