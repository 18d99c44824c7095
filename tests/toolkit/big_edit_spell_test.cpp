/*
 * Drives the editor's spell-check walk: begin, read a word, move to the next, replace, end. The
 * editor keeps the place in the walk, so each check depends on the calls before it. A callback in
 * the global link records the editors that report an interruption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/toolkit/big_edit_fixture.h"
#include "toolkit/spell_editor_link.h"

namespace {

// Global because the lambda that fills it captures nothing.
std::vector<BigEdit*> gInterrupted;

// The low word of the answer says whether there is a word, the high word gives its length.
std::string SpellWord(const BigEditFixture& f) {
  char word[64] = {};
  const DWORD found = f.edit->GetSpellWord(word, sizeof word);
  return LOWORD(found) ? std::string(word, HIWORD(found)) : std::string();
}

TEST(BigEditSpell, WalksTheWordsPastQuotedLinesAndRestoresTheView) {
  EditSetup setup;
  setup.wordWrap = false;
  BigEditFixture f("> quoted wrod\r\nThe wrod is, here\r\n", setup);
  SpellEditorLink link;
  link.interrupted = [](BigEdit* editor) { gInterrupted.push_back(editor); };
  const SpellEditorLink previous = SetSpellEditorLink(link);
  f.Select(2, 2);

  // The caret stands in the quoted line, yet the walk starts at "The": the first "wrod" is passed
  // over and is still there after the replacement.
  EXPECT_FALSE(f.edit->BeginSpellCheck(true, true));
  EXPECT_EQ(SpellWord(f), "The");
  // Starts as true, so the next check shows that the call itself wrote false.
  bool interrupted = true;
  ASSERT_TRUE(f.edit->NextSpellWord(interrupted));
  EXPECT_FALSE(interrupted);
  EXPECT_EQ(SpellWord(f), "wrod");
  f.edit->SelectSpellWord(4);
  EXPECT_EQ(f.Selected(), "wrod");
  // Old and new word both have four letters, so the text after them keeps its offsets.
  f.edit->ReplaceSpellWord(4, "word");
  EXPECT_EQ(f.Text(), "> quoted wrod\r\nThe word is, here\r\n");
  ASSERT_TRUE(f.edit->NextSpellWord(interrupted));
  EXPECT_EQ(SpellWord(f), "is");
  ASSERT_TRUE(f.edit->NextSpellWord(interrupted));
  EXPECT_TRUE(interrupted) << "a comma lay between";
  EXPECT_EQ(SpellWord(f), "here");
  EXPECT_FALSE(f.edit->NextSpellWord(interrupted));
  EXPECT_TRUE(gInterrupted.empty()) << "the walk itself is no interruption";

  // Caret and anchor return to 2, where they stood before the walk moved the selection.
  f.edit->EndSpellCheck("English", true);
  EXPECT_EQ(f.edit->GetSpellingLanguage(), "English");
  EXPECT_EQ(f.CaretOffset(), 2);
  EXPECT_EQ(f.AnchorOffset(), 2);

  f.Char('x');
  EXPECT_EQ(gInterrupted, std::vector<BigEdit*>{f.edit}) << "typing interrupts a running check";
  // The link is global, so the earlier one goes back for the tests that follow.
  SetSpellEditorLink(previous);
}

TEST(BigEditSpell, ASelectionIsTheRangeAndTheFirstClickOnlyTakesTheFocus) {
  EditSetup setup;
  setup.wordWrap = false;
  BigEditFixture f("one two three four\r\n", setup);
  // Offsets 4 to 13 hold "two three": "two" starts at 4 and "three" ends before 13.
  f.Select(4, 13);
  EXPECT_TRUE(f.edit->BeginSpellCheck(false, false));
  EXPECT_EQ(SpellWord(f), "two");
  bool interrupted = false;
  ASSERT_TRUE(f.edit->NextSpellWord(interrupted));
  EXPECT_EQ(SpellWord(f), "three");
  EXPECT_FALSE(f.edit->NextSpellWord(interrupted)) << "the selection ends the range";

  const int m = f.edit->GetMargin();
  f.edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m, 2));
  f.edit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(m, 2));
  EXPECT_EQ(f.CaretOffset(), 13) << "the first click does not move the caret";
  // The same click again now moves the caret from 13, the end of the selection, to 0.
  f.edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m, 2));
  f.edit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(m, 2));
  EXPECT_EQ(f.CaretOffset(), 0);
  f.edit->EndSpellCheck("", false);
}

}  // namespace
