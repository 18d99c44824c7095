/*
 * Drives the spelling dialog the way a user would. A fixture opens a compose window on a given
 * body, the check is started, and the tests read control texts, set the replacement and press
 * buttons. They then compare the body, the open dialog and the list of message boxes shown.
 * Message boxes answer from a queue, so an answer has to be queued before the step that brings the
 * box up. Bodies begin with a line break of two characters, so the first word starts at offset 2.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "compose/spell/spell_dlg.h"
#include "foundation/xerror.h"
#include "platform/framework/command_enabler.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "tests/compose/spell/spell_dlg_fixture.h"
#include "tests/support/screenshot.h"

namespace {

constexpr int kWord = 101;
constexpr int kChangeTo = 102;
constexpr int kIgnore = 105;
constexpr int kIgnoreAll = 106;
constexpr int kChange = 107;
constexpr int kChangeAll = 108;
constexpr int kOptions = 111;
constexpr int kWordLabel = 112;

// Asks the message client about command 4408 through a command enabler and returns the state the
// client left in it, which is how a menu item would learn whether to be greyed.
bool SpellingEnabled(SpellDlgFixture& f) {
  TCommandEnabler enabler(4408);
  f.window->GetMsgClient().EvCommandEnable(enabler);
  return enabler.IsEnabled();
}

TEST(SpellDlg, AMessageWithoutProblemsSaysSoAtOnce) {
  SpellDlgFixture f;
  f.Open("\r\nThe cat sat on a mat.\r\n");
  // The box comes up inside Start, so its answer has to be waiting by then.
  QueueMessageBoxAnswer(IDOK);
  f.Start();
  EXPECT_EQ(TSpellDlg::GetOpen(), nullptr);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "The spell checking is complete.");
  // The style word also carries the button set, so the mask leaves just the icon bits for the
  // comparison.
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST(SpellDlg, ARepeatedWordIsDeleted) {
  SpellDlgFixture f;
  f.Open("\r\nthe the cat\r\n");
  // This test comes in through the keyboard instead of Start, so the queued key has to be pumped
  // before the dialog can exist.
  SimulateKeyStroke(VK_F7);
  f.Pump();
  ASSERT_NE(f.Dialog(), nullptr);
  EXPECT_FALSE(SpellingEnabled(f)) << "greyed while the dialog is open on this body";
  EXPECT_EQ(f.Item(kWordLabel), "Re&peated Word:");
  EXPECT_EQ(f.Item(kWord), "the");
  // For a repeated word the replacement is empty, and the change buttons are relabelled because
  // changing to nothing is a deletion.
  EXPECT_EQ(f.Item(kChangeTo), "");
  EXPECT_EQ(f.Item(kChange), "&Delete");
  EXPECT_EQ(f.Item(kChangeAll), "Delete A&ll");
  EXPECT_TRUE(f.Enabled(kChange));
  EXPECT_FALSE(f.Enabled(kChangeAll));
  EXPECT_FALSE(f.Enabled(kIgnoreAll));
  // The deletion leaves no further problem, so the completion message appears within the press
  // below.
  QueueMessageBoxAnswer(IDOK);
  f.Press(kChange);
  // Four characters go, the repeated word and one space: "the the cat" has 11 and "the cat" has 7.
  // Removing the word alone would leave two spaces.
  EXPECT_EQ(f.Body(), "\r\nthe cat\r\n");
  EXPECT_EQ(TSpellDlg::GetOpen(), nullptr);
  EXPECT_TRUE(SpellingEnabled(f));
}

TEST(SpellDlg, ChangeAllReplacesLaterWordsSilently) {
  SpellDlgFixture f;
  // Three problems in one line: "Teh", then "teh" in other capitals, then "dgo". Change All on the
  // first must also settle the second and stop at the third.
  f.Open("\r\nTeh cat, teh dgo\r\n");
  f.Start();
  ASSERT_NE(f.Dialog(), nullptr);
  EXPECT_EQ(f.Item(kWordLabel), "Not in Dictionar&y:");
  EXPECT_EQ(f.Item(kChangeTo), "Ten") << "the best suggestion, in the word's capitals";
  EXPECT_EQ(f.Item(2), "Cancel");
  SaveClientScreenshot(f.Dialog(), "spelling_dialog");
  f.SetChangeTo("The");
  EXPECT_EQ(f.Item(kChangeAll), "Change A&ll");
  f.Press(kChangeAll);
  EXPECT_EQ(f.Item(kWord), "dgo");
  EXPECT_EQ(f.Body(), "\r\nThe cat, The dgo\r\n") << "the pair's replacement as it was typed";
  // Button 2 read Cancel before the first change. Once the text has been altered it reads Close.
  EXPECT_EQ(f.Item(2), "Close");
  f.Press(2);
  EXPECT_EQ(TSpellDlg::GetOpen(), nullptr) << "cancelled, with no message";
  EXPECT_TRUE(ShownMessageBoxes().empty());

  // A second check of the same message keeps the pairs; a new message's would not.
  f.window->GetMsgClient().GetEditor().SelectRange(0, 0);
  f.Start();
  EXPECT_EQ(f.Item(kWord), "dgo");
  f.Press(2);
}

TEST(SpellDlg, AWordTheDictionariesRejectIsAskedAbout) {
  SpellDlgFixture f;
  f.Open("\r\nwrod here\r\n");
  f.Start();
  ASSERT_NE(f.Dialog(), nullptr);
  f.SetChangeTo("wurd");
  EXPECT_EQ(f.Item(kChange), "&Change");
  // The answer No does not undo the change. The new word is already in the body, and the check
  // stops on it again as a fresh problem.
  QueueMessageBoxAnswer(IDNO);
  f.Press(kChange);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text,
            "The Change To box contains a word that is not found in the main or custom dictionaries.  Do you want to "
            "use this word and continue checking?");
  EXPECT_EQ(f.Item(kWord), "wurd") << "the rejected word is the problem now";
  EXPECT_EQ(f.Body(), "\r\nwurd here\r\n");
  f.SetChangeTo("word");
  // "word" is in the dictionary, so no question comes this time, and the queued answer goes to the
  // completion message.
  QueueMessageBoxAnswer(IDOK);
  f.Press(kChange);
  EXPECT_EQ(f.Body(), "\r\nword here\r\n");
  // The list still holds the earlier question, so the newest box is read from its end.
  EXPECT_EQ(ShownMessageBoxes().back().text, "The spell checking is complete.");
}

TEST(SpellDlg, UtfEightTextIsCheckedWordByWordAndChangesKeepOneEncoding) {
  std::vector<std::string> words = SpellDlgFixture::DefaultWords();
  // The word list is in Windows-1252, where the accented letter is the single byte E9, while the
  // body below spells the same word with the bytes C3 A9.
  words.push_back("caf\xE9");
  SpellDlgFixture f(words);
  // UTF-8 text: a known word with a letter of two bytes, a misspelt one, and a word whose first
  // letter Windows-1252 lacks, which no lexicon can hold. Words had ended inside such letters,
  // and a change then wrote Windows-1252 bytes into the UTF-8 text.
  f.Open("\r\ncaf\xC3\xA9 wr\xC3\xB3" "d \xC5\xBC" "aba\r\n");
  f.Start();
  ASSERT_NE(f.Dialog(), nullptr);
  // The literal is split because a hex escape takes as many hex digits as follow, so B3 and the
  // letter d would otherwise be read as one escape.
  EXPECT_EQ(f.Item(kWord), "wr\xC3\xB3" "d") << "the whole word, after the lexicon's word in its UTF-8 form";
  // The replacement is given with the byte E9 but must arrive in the body as C3 A9, matching the
  // encoding already there. It is a known word, so no question is asked.
  f.SetChangeTo("caf\xE9");
  QueueMessageBoxAnswer(IDOK);
  f.Press(kChange);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "The spell checking is complete.") << "passing over the last word";
  EXPECT_EQ(f.Body(), "\r\ncaf\xC3\xA9 caf\xC3\xA9 \xC5\xBC" "aba\r\n");
  EXPECT_EQ(TSpellDlg::GetOpen(), nullptr);

  // In Windows-1252 text, a change to a letter that code page lacks turns the text to UTF-8, and
  // the walk goes on behind the change.
  SpellDlgFixture g(words);
  // The byte E9 between the two misspelt words makes this body Windows-1252, not valid UTF-8.
  g.Open("\r\nwrod caf\xE9 wrod\r\n");
  g.Start();
  ASSERT_NE(g.Dialog(), nullptr);
  g.SetChangeTo("\xC5\xBC" "ord");
  // The new word is in no dictionary, so the question about unknown words comes up and Yes accepts
  // it.
  QueueMessageBoxAnswer(IDYES);
  g.Press(kChange);
  // Both the replacement and the known word grow from 4 to 5 bytes in UTF-8, so the position to go
  // on from has to be counted in the converted text.
  EXPECT_EQ(g.Item(kWord), "wrod") << "the second one, after the known word";
  g.SetChangeTo("word");
  QueueMessageBoxAnswer(IDOK);
  g.Press(kChange);
  EXPECT_EQ(g.Body(), "\r\n\xC5\xBC" "ord caf\xC3\xA9 word\r\n");
}

TEST(SpellDlg, WorkInTheEditorInterruptsUntilStart) {
  SpellDlgFixture f;
  f.Open("\r\nwrod cat dgo\r\n");
  f.Start();
  ASSERT_EQ(f.Item(kWord), "wrod");
  // Offsets 2 to 5 hold "wrod" and 7 to 9 hold "cat", so 10 is the space before "dgo". A check
  // resumed from there must not return to "wrod".
  f.editor->SelectRange(10, 0);
  // Tells the dialog that the user has worked in the editor. The Ignore button then serves as
  // Start, and the controls for the current word are disabled until it is pressed.
  f.editor->NotifySpellCheck();
  EXPECT_EQ(f.Item(kIgnore), "&Start");
  EXPECT_FALSE(f.Enabled(kChangeTo));
  EXPECT_FALSE(f.Enabled(kIgnoreAll));
  EXPECT_TRUE(f.Enabled(kOptions));
  f.Press(kIgnore);
  EXPECT_EQ(f.Item(kIgnore), "&Ignore");
  EXPECT_EQ(f.Item(kWord), "dgo") << "from the caret on";
  EXPECT_TRUE(f.Enabled(kChangeTo));
  f.Press(2);
}

TEST(SpellDlg, ASelectionFirstThenTheRest) {
  SpellDlgFixture f;
  f.Open("\r\nwrod cat dgo wrod\r\n");
  // Start 2 and length 8 cover "wrod cat", leaving "dgo" and the second "wrod" outside the
  // selection.
  f.editor->SelectRange(2, 8);
  f.Start();
  ASSERT_EQ(f.Item(kWord), "wrod");
  // Ignoring "wrod" exhausts the selection, since "cat" is known, so the question about the
  // remainder appears during the next press.
  QueueMessageBoxAnswer(IDYES);
  f.Press(kIgnoreAll);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text,
            "Kolvi finished checking the selection.  Do you want to continue checking the remainder of the message?");
  ASSERT_NE(f.Dialog(), nullptr);
  EXPECT_EQ(f.Item(kWord), "dgo") << "the whole text again, the ignored word passed";
  QueueMessageBoxAnswer(IDOK);
  // Ignore passes "dgo" once. The last "wrod" is still covered by the earlier Ignore All, so the
  // check runs to its end.
  f.Press(kIgnore);
  EXPECT_EQ(TSpellDlg::GetOpen(), nullptr);
  EXPECT_EQ(ShownMessageBoxes().back().text, "The spell checking is complete.");
}

TEST(SpellDlg, ClosingTheComposeWindowClosesTheDialog) {
  SpellDlgFixture f;
  f.Open("\r\nwrod\r\n");
  f.Start();
  ASSERT_NE(f.Dialog(), nullptr);
  // Closes the compose window while the dialog still shows a problem. The dialog must go with it
  // and must not report a completed check.
  f.window->GetMsgClient().SendMessage(WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(f.compose.WaitClosed(f.window));
  f.Pump();
  EXPECT_EQ(TSpellDlg::GetOpen(), nullptr);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST(SpellDlg, MissingDictionariesAreAnError) {
  SpellDlgFixture f;
  f.Open("\r\nwrod\r\n");
  ::unlink(f.shared.File("mainenu.clx").c_str());
  ::unlink(f.shared.File("mainenu.tlx").c_str());
  // The check is started directly here so that the exception reaches the test. FAIL is reached if
  // the call returns normally.
  try {
    StartSpellCheck(f.editor, true);
    FAIL();
  } catch (const XError& e) {
    EXPECT_STREQ(e.what(), "No dictionaries are available for this message's language.");
  }
  EXPECT_EQ(TSpellDlg::GetOpen(), nullptr);
}

}  // namespace
