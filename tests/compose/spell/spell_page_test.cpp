// The spelling options dialog and its custom dictionary editor.
#include <gtest/gtest.h>

#include <string>

#include "compose/spell/spell_dir.h"
#include "compose/spell/spell_dlg.h"
#include "compose/spell/spell_opts_dlg.h"
#include "compose/spell/spell_page.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/combo_box.h"
#include "platform/win/message_box_test_hook.h"
#include "tests/compose/spell/spell_dlg_fixture.h"
#include "tests/support/scripted_dialog.h"
#include "tests/support/screenshot.h"
#include "toolkit/dialog_helpers.h"

namespace {

// These ids belong to the options dialog. The spelling dialog uses some of the same numbers for
// other controls, such as 102 for its Change To box.
constexpr int kAlwaysSuggest = 102;
constexpr int kGroup = 107;
constexpr int kWordList = 110;
constexpr int kAddWord = 111;
constexpr int kDeleteWord = 112;

// Counts the entries in the combo box's list. Text typed into its edit field is not counted until
// it has been added.
int ListCount(HWND dialog) { return static_cast<int>(SendDlgItemMessage(dialog, kWordList, CB_GETCOUNT, 0, 0)); }

// Runs the options dialog on American English with the script, then says whether it ended with OK.
bool RunOptions(SpellDlgFixture& f, std::function<void(HWND)> script) {
  // The script has to be registered first, because the next call runs the dialog and returns once
  // it has ended. The script must therefore press OK or Cancel itself.
  OnNextDialog(std::move(script));
  std::string chosen;
  return RunSpellOptions(f.window, "enu", chosen);
}

TEST(SpellPage, TheOptionsOfTheSpellingDialogSaveSettingsAndTheCustomDictionary) {
  SpellDlgFixture f;
  f.Open("\r\nKolvi wrod\r\n");
  f.Start();
  ASSERT_EQ(f.Item(101), "Kolvi");
  OnNextDialog([](HWND dialog) {
    EXPECT_EQ(GetDlgItemString(dialog, kGroup), "Custom Dictionary for English (American)");
    EXPECT_TRUE(IsDlgItemChecked(dialog, kAlwaysSuggest));
    CheckDlgItem(dialog, kAlwaysSuggest, false);
    SetDlgItemString(dialog, kWordList, "Kolvi");
    PressButton(dialog, kAddWord);
    EXPECT_EQ(ListCount(dialog), 1);
    PressButton(dialog, IDOK);
  });
  // Opens the options from the spelling dialog. The script above runs inside this press, so its
  // effects can be checked on the next line.
  f.Press(111);
  EXPECT_EQ(GetIntParam(Setting::SpellingAlwaysSuggest), 0);
  // The editor writes the word with its capital, whereas adding through the engine folds it. The
  // lookup below still finds it in lower case, since matching ignores case.
  EXPECT_EQ(ReadWholeFile(f.compose.box.HomeFile("custenu.tlx")), "#LID 1033 1 1\r\nKolvi\r\n");
  char buffer[31];
  EXPECT_EQ(SpellDir::Get().GetCurrent()->CheckWord("kolvi", buffer, sizeof buffer), 0) << "the engine reads the new file";
  // The dialog still stands on the word just added, so it has to be passed before the next problem
  // shows. With suggestions off, the Change To box then repeats the misspelt word.
  f.Press(105);
  EXPECT_EQ(f.Item(101), "wrod");
  EXPECT_EQ(f.Item(102), "wrod") << "no suggestions any more";
  f.Press(2);
}

TEST(SpellPage, TheEditorDropsBlankLinesAndSavesInTheEnginesOrder) {
  SpellDlgFixture f;
  f.Open("\r\n");
  // Seven lines follow the header, an empty one and one of spaces among them, so five words
  // remain.
  WriteWholeFile(f.compose.box.HomeFile("custenu.tlx"), "#LID 1033 1 7\r\nzebra\r\n\r\nApple\r\n   \r\nmango\r\n_under\r\n~tilde\r\n");
  EXPECT_TRUE(RunOptions(f, [](HWND dialog) {
    EXPECT_EQ(ListCount(dialog), 5) << "blank lines dropped";
    SaveClientScreenshot(dialog, "spelling_options");
    SetDlgItemString(dialog, kWordList, "ZZ");
    PressButton(dialog, kAddWord);
    // Deleting finds "mango" despite the capitals. Five words plus "ZZ" minus this one leaves five
    // again.
    SetDlgItemString(dialog, kWordList, "MANGO");
    PressButton(dialog, kDeleteWord);
    EXPECT_EQ(ListCount(dialog), 5);
    PressButton(dialog, IDOK);
  }));
  // The order is that of lower-case character codes: the underscore is 5F, "a" is 61 and the tilde
  // is 7E. Comparing in capitals would put the underscore after the letters.
  EXPECT_EQ(ReadWholeFile(f.compose.box.HomeFile("custenu.tlx")), "#LID 1033 1 5\r\n_under\r\nApple\r\nzebra\r\nZZ\r\n~tilde\r\n");
}

TEST(SpellPage, AWordThatBeginsWithAHashIsKeptAndCommentsAreNotCountedAsWords) {
  SpellDlgFixture f;
  f.Open("\r\n");
  const std::string path = f.compose.box.HomeFile("custenu.tlx");
  // A line with one leading # is a comment, and a doubled one stands for a word that begins with
  // #. The list therefore holds "#tag" and "word".
  WriteWholeFile(path, "#LID 1033 1 2\r\n# kept by hand\r\n##tag\r\nword\r\n");
  EXPECT_TRUE(RunOptions(f, [](HWND dialog) {
    ASSERT_EQ(ListCount(dialog), 2);
    EXPECT_GE(SendDlgItemMessage(dialog, kWordList, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("#tag")), 0) << "shown without its escape";
    SetDlgItemString(dialog, kWordList, "#new");
    PressButton(dialog, kAddWord);
    PressButton(dialog, IDOK);
  }));
  // The comment line is gone, as the file is rebuilt from the list. The new word gets its second #
  // on saving, and both such words sort before the letters.
  EXPECT_EQ(ReadWholeFile(path), "#LID 1033 1 3\r\n##new\r\n##tag\r\nword\r\n");
  EXPECT_FALSE(RunOptions(f, [](HWND dialog) {
    EXPECT_EQ(ListCount(dialog), 3) << "the page reads back what it saved";
    PressButton(dialog, IDCANCEL);
  }));
}

TEST(SpellPage, ADictionaryThatCannotBeEditedLeavesTheOptions) {
  SpellDlgFixture f;
  f.Open("\r\n");
  const std::string path = f.compose.box.HomeFile("custenu.tlx");
  // The header line takes 15 bytes and the last line end 2, hence the 17 subtracted to make the
  // first file exactly 60001 bytes. The second file is a replacement list, type 0, where a word
  // list is needed.
  const std::pair<std::string, std::string> cases[] = {
      {"#LID 1033 1 1\r\n" + std::string(60001 - 17, 'x') + "\r\n", "Custom dictionary " + path + " contains too many words to edit."},
      {"#LID 1033 0 1\r\nteh:the\r\n", "File " + path + " is not a valid custom dictionary."},
  };
  for (const auto& [text, message] : cases) {
    WriteWholeFile(path, text);
    // Clears the boxes of the previous case so that the count of one below holds for both.
    ResetMessageBoxes();
    QueueMessageBoxAnswer(IDOK);
    // The box about the dictionary does not end the dialog. It opens with the word list disabled,
    // and OK still saves the remaining options.
    EXPECT_TRUE(RunOptions(f, [](HWND dialog) {
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kWordList)));
      EXPECT_EQ(GetDlgItemString(dialog, kGroup), "(Unable to read custom dictionary.)");
      CheckDlgItem(dialog, kAlwaysSuggest, false);
      PressButton(dialog, IDOK);
    }));
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, message);
    EXPECT_EQ(GetIntParam(Setting::SpellingAlwaysSuggest), 0) << "the other options are saved";
    EXPECT_EQ(ReadWholeFile(path), text) << "the file is left alone";
    // Puts the setting back to 1 so that the next case can again show it being changed to 0.
    SetIntParam(Setting::SpellingAlwaysSuggest, 1);
  }
}

TEST(SpellPage, TheListHoldsWhatTheEngineCanLoad) {
  SpellDlgFixture f;
  f.Open("\r\n");
  // Fills the dictionary to the limit, which still loads. The one word added in the script is what
  // brings up the message.
  std::string text = "#LID 1033 1 " + std::to_string(SpellPage::kMaxWords) + "\r\n";
  for (int i = 0; i < SpellPage::kMaxWords; ++i) text += "w" + std::to_string(i) + "\r\n";
  WriteWholeFile(f.compose.box.HomeFile("custenu.tlx"), text);
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(RunOptions(f, [](HWND dialog) {
    SetDlgItemString(dialog, kWordList, "more");
    PressButton(dialog, kAddWord);
    PressButton(dialog, IDCANCEL);
  }));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "The custom dictionary is too large for any more words to be added.");
}

}  // namespace
