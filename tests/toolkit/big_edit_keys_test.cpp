/*
 * Checks how keys, typed characters and the mouse move the caret, select and change text. Many
 * tests send messages straight to the editor through the fixture, while those that use
 * SimulateText or SimulateKeyStroke feed the platform's input and must pump before they check.
 * Expected positions are byte offsets into the whole text, where a line break counts as two.
 * NoWrap keeps the editor's lines the same as the CR LF lines of the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/command_enabler.h"
#include "platform/win/input_test_hook.h"
#include "tests/toolkit/big_edit_fixture.h"

namespace {

EditSetup NoWrap() {
  EditSetup setup;
  setup.wordWrap = false;
  return setup;
}

struct KeyCase {
  const char* name;
  long from;  // caret offset, selection empty
  int vk;
  bool ctrl;
  bool shift;
  long caret;
  long anchor;
};

TEST(BigEditKeys, WritableEditorMovesTheCaret) {
  // Line starts 0, 12, 19; the last line ends at 35.
  BigEditFixture f("alpha beta\r\nshort\r\nlonger line here\r\n", NoWrap());
  const std::vector<KeyCase> cases = {
      {"Right at a line end goes to the next line", 10, VK_RIGHT, false, false, 12, 12},
      {"Left at column 0 goes to the previous line's end", 12, VK_LEFT, false, false, 10, 10},
      {"Left at the start stays", 0, VK_LEFT, false, false, 0, 0},
      {"Right at the end of the last line stays", 35, VK_RIGHT, false, false, 35, 35},
      {"Home", 15, VK_HOME, false, false, 12, 12},
      {"End", 12, VK_END, false, false, 17, 17},
      {"Ctrl+Home", 25, VK_HOME, true, false, 0, 0},
      {"Ctrl+End", 3, VK_END, true, false, 35, 35},
      {"Down into a shorter line ends at its end", 8, VK_DOWN, false, false, 17, 17},
      {"Up keeps the pixel column", 24, VK_UP, false, false, 17, 17},
      {"Shift+Right extends the selection", 2, VK_RIGHT, false, true, 3, 2},
      {"Shift+End extends to the line end", 2, VK_END, false, true, 10, 2},
      {"Ctrl+Right goes to the next word", 0, VK_RIGHT, true, false, 6, 6},
      {"Ctrl+Left goes to the word's start", 8, VK_LEFT, true, false, 6, 6},
      {"Ctrl+Down is a word right", 6, VK_DOWN, true, false, 12, 12},
      {"Page Down stops at the last line", 3, VK_NEXT, false, false, 22, 22},
  };
  // The lines are 10, 5 and 16 bytes long. Down from column 8 of the first ends at 12 + 5 = 17,
  // and Page Down from column 3 ends at 19 + 3 = 22. With Shift the anchor keeps the start offset;
  // without it both ends move together.
  for (const KeyCase& c : cases) {
    f.Select(c.from, c.from);
    f.Key(c.vk, c.ctrl, c.shift);
    EXPECT_EQ(f.CaretOffset(), c.caret) << c.name;
    EXPECT_EQ(f.AnchorOffset(), c.anchor) << c.name;
  }
  // Down through the short line into a long one ends at the short line's end x.
  f.Select(8, 8);
  f.Key(VK_DOWN);
  f.Key(VK_DOWN);
  // The second Down starts from column 5, so it ends at 19 + 5 = 24 and not at column 8, offset
  // 27.
  EXPECT_EQ(f.CaretOffset(), 24);
}

TEST(BigEditKeys, TypingReplacesTheSelectionAndEnterSplitsTheLine) {
  BigEditFixture f("alpha beta\r\n", NoWrap());
  f.Select(6, 10);
  f.Type("gamma");
  EXPECT_EQ(f.Text(), "alpha gamma\r\n");
  f.Select(5, 5);
  // Enter puts in two bytes and Tab one, which takes the caret from 5 to 8.
  f.Char('\r');
  f.Char('\t');
  EXPECT_EQ(f.Text(), "alpha\r\n\t gamma\r\n");
  EXPECT_EQ(f.edit->GetLineCount(), 2);
  EXPECT_EQ(f.CaretOffset(), 8);
  f.Char('\x7f');
  f.Char('\x02');
  EXPECT_EQ(f.Text(), "alpha\r\n\t gamma\r\n") << "other control characters are ignored";
  f.Char('\xe9', 3);
  EXPECT_EQ(f.Text(), "alpha\r\n\t\xe9\xe9\xe9 gamma\r\n") << "bytes 128-255 are typed, by the repeat count";
}

TEST(BigEditKeys, BackspaceAndDeleteJoinLines) {
  BigEditFixture f("one\r\ntwo\r\n", NoWrap());
  // Offset 5 is the start of "two"; both bytes of the break before it go, so the caret lands at 3.
  f.Select(5, 5);
  f.Char('\b');
  EXPECT_EQ(f.Text(), "onetwo\r\n") << "at column 0 the CR LF pair goes";
  EXPECT_EQ(f.CaretOffset(), 3);
  EXPECT_EQ(f.edit->GetLineCount(), 1);
  f.Char('\b');
  EXPECT_EQ(f.Text(), "ontwo\r\n");
  f.Select(0, 0);
  f.Char('\b');
  EXPECT_EQ(f.Text(), "ontwo\r\n") << "nothing before the start";

  f.SetText("one\r\ntwo\r\n");
  // Offset 3 is the end of "one", so Delete takes the same break from its other side.
  f.Select(3, 3);
  f.Key(VK_DELETE);
  EXPECT_EQ(f.Text(), "onetwo\r\n");
  f.Select(6, 6);
  f.Key(VK_DELETE);
  EXPECT_EQ(f.Text(), "onetwo\r\n") << "the final line break stays";
  f.Select(1, 4);
  f.Key(VK_DELETE);
  EXPECT_EQ(f.Text(), "owo\r\n");
}

TEST(BigEditKeys, BackspaceAtAWrappedLineRemovesTheBreakBlank) {
  EditSetup setup;
  setup.widthChars = 10;
  BigEditFixture f("aaaa bbbb cccc\r\n", setup);
  ASSERT_EQ(f.edit->GetLineCount(), 2);
  ASSERT_EQ(f.edit->LineStart(1), 10);
  f.Select(10, 10);
  EXPECT_EQ(f.edit->GetCaret().line, 1);
  f.Char('\b');
  EXPECT_EQ(f.Text(), "aaaa bbbbcccc\r\n");
  EXPECT_EQ(f.CaretOffset(), 9);
  EXPECT_EQ(f.edit->GetLineCount(), 2);
  EXPECT_EQ(f.edit->LineStart(1), 5);
}

TEST(BigEditKeys, TypingStopsAtTheTextLimit) {
  // The text starts one byte short of the limit: kMaxText - 3 plus the CR LF.
  std::string text(BigEdit::kMaxText - 3, 'x');
  text += "\r\n";
  BigEditFixture f(text, NoWrap());
  f.Select(3, 3);
  f.Char('\r');
  EXPECT_EQ(f.Text().size(), BigEdit::kMaxText - 1) << "a line break needs two bytes of room";
  f.Char('a');
  EXPECT_EQ(f.Text().size(), BigEdit::kMaxText);
  f.Char('b');
  EXPECT_EQ(f.Text().size(), BigEdit::kMaxText) << "at the limit nothing is typed, without a message";
  EXPECT_EQ(f.CaretOffset(), 4);
  EXPECT_EQ(f.Text().substr(0, 5), "xxxax");
}

// Characters typed as the desktop gives them keep the text in one encoding: Windows-1252 while
// each character has a byte there, UTF-8 once one has none, so that the text never mixes both.
TEST(BigEditKeys, TypedCharactersKeepTheTextInOneEncoding) {
  struct Case {
    const char* name;
    const char* start;  // the caret at its end
    std::vector<const char*> typed;
    const char* text;
  };
  // In the first case each character becomes one byte, F6 and 80. In the fourth the first letter
  // has no Windows-1252 byte, so the text is UTF-8 from then on and the second, which has one,
  // still goes in as two bytes.
  const Case cases[] = {
      {"Windows-1252 letters", "", {"\xC3\xB6", "\xE2\x82\xAC"}, "\xF6\x80"},
      {"a letter 1252 lacks turns the text to UTF-8", "Gr\xFC\xDF" "e ", {"\xC5\x82"},
       "Gr\xC3\xBC\xC3\x9F" "e \xC5\x82"},
      {"a 1252 letter in UTF-8 text goes in as UTF-8", "caf\xC3\xA9 ", {"\xC3\xB6", "\xE2\x82\xAC"},
       "caf\xC3\xA9 \xC3\xB6\xE2\x82\xAC"},
      {"Polish typed letter by letter", "", {"\xC5\xBC", "\xC3\xB3", "\xC5\x82", "\xC4\x87"},
       "\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"},
      {"one typed text of both kinds", "", {"\xC3\xB3\xC5\x82"}, "\xC3\xB3\xC5\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BigEditFixture f(std::string(c.start) + "\r\nnext line\r\n", NoWrap());
    const long end = static_cast<long>(std::string(c.start).size());
    f.Select(end, end);
    for (const char* typed : c.typed) {
      SimulateText(typed);
      // Each text is handled before the next is sent, so a change of encoding is finished by then.
      f.Pump();
    }
    EXPECT_EQ(f.Text(), std::string(c.text) + "\r\nnext line\r\n");
    EXPECT_EQ(f.CaretOffset(), static_cast<long>(std::string(c.text).size())) << "the caret stays after what was typed";
  }
}

TEST(BigEditKeys, ReadOnlyEditorRefusesChanges) {
  EditSetup setup;
  setup.readOnly = true;
  BigEditFixture f("read only\r\n", setup);
  // A selection is made first, so that cut and replace would have something to change.
  f.Select(0, 4);
  f.Type("xy\r\b");
  f.Key(VK_DELETE);
  // Shift+Delete and Shift+Insert are cut and paste, as are the characters 24 and 22 below.
  f.Key(VK_DELETE, false, true);
  f.Key(VK_INSERT, false, true);
  f.Char(24);
  f.Char(22);
  EXPECT_EQ(f.Text(), "read only\r\n");
}

// The state expected for one command, by kind of editor and by whether there is a selection.
struct EnableCase {
  UINT id;
  bool readOnlyEmpty;
  bool readOnlySelected;
  bool writableEmpty;
  bool writableSelected;
};

TEST(BigEditKeys, CommandsAreEnabledByKindTextAndSelection) {
  // Delete needs no selection, since it can take the character at the caret. Find Next stays off
  // here, where the editors have been given no text to find.
  const std::vector<EnableCase> cases = {
      {CM_EDITUNDO, false, false, false, false},      {CM_EDITCUT, false, false, false, true},
      {CM_EDITCOPY, false, true, false, true},        {CM_EDITPASTE, false, false, true, true},
      {CM_EDITPASTEQUOTE, false, false, true, true},  {CM_EDITDELETE, false, false, true, true},
      {CM_EDITSELECTALL, true, true, true, true},     {CM_EDITROT13, false, true, false, true},
      {CM_EDITINSERTFILE, false, false, true, true},  {CM_EDITCOPYURL, true, true, true, true},
      {CM_EDITFIND, true, true, true, true},          {CM_EDITFINDNEXT, false, false, false, false},
  };
  for (bool readOnly : {true, false}) {
    EditSetup setup;
    setup.readOnly = readOnly;
    BigEditFixture f("some text\r\n", setup);
    for (bool selected : {false, true}) {
      f.Select(0, selected ? 4 : 0);
      for (const EnableCase& c : cases) {
        TCommandEnabler ce(c.id);
        f.edit->EvCommandEnable(ce);
        const bool want = readOnly ? (selected ? c.readOnlySelected : c.readOnlyEmpty)
                                   : (selected ? c.writableSelected : c.writableEmpty);
        EXPECT_EQ(ce.IsEnabled(), want) << c.id << (readOnly ? " read-only" : " writable") << (selected ? " selected" : "");
      }
    }
  }
  BigEditFixture empty("\r\n");
  TCommandEnabler selectAll(CM_EDITSELECTALL);
  empty.edit->EvCommandEnable(selectAll);
  EXPECT_FALSE(selectAll.IsEnabled()) << "only the line break";
}

TEST(BigEditKeys, ClicksAndDragsSelect) {
  BigEditFixture f("alpha beta\r\nshort\r\n", NoWrap());
  const int m = f.edit->GetMargin();
  const int h = f.edit->GetLineHeight();
  // x is the margin plus whole bytes of 8 pixels, so 2 * kEditAdvance is the edge before byte 2.
  f.edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m + 2 * kEditAdvance, 2));
  EXPECT_EQ(f.CaretOffset(), 2);
  f.edit->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(m + 3 * kEditAdvance, h + 2));
  f.edit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(m + 3 * kEditAdvance, h + 2));
  // The selection runs from offset 2 to column 3 of the second line, 12 + 3 = 15.
  EXPECT_EQ(f.Selected(), "pha beta\r\nsho");
  f.edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(m + 8 * kEditAdvance, 2));
  f.edit->SendMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(f.Selected(), "pha be") << "Shift extends from the anchor";
  f.edit->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(m, 2));
  EXPECT_EQ(f.Selected(), "pha be") << "moves without the drag change nothing";
}

TEST(BigEditKeys, DialogsLeaveEnterAndTabToTheEditor) {
  BigEditFixture f("x\r\n");
  // WM_GETDLGCODE passes the key message in lParam, and the editor answers Enter with a different
  // code than Tab.
  MSG enter{};
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  EXPECT_EQ(f.edit->SendMessage(WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), DLGC_WANTALLKEYS);
  MSG tab = enter;
  tab.wParam = VK_TAB;
  EXPECT_EQ(f.edit->SendMessage(WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)),
            DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS);
}

}  // namespace

namespace {

TEST(BigEditKeys, KeysTypedAtTheDesktopReachTheEditor) {
  BigEditFixture f("one two\r\n", NoWrap());
  f.Select(7, 7);
  // The strokes wait as input until Pump delivers them.
  SimulateKeyStroke(VK_BACK);
  SimulateKeyStroke('X', KEY_SHIFT);
  f.Pump();
  EXPECT_EQ(f.Text(), "one twX\r\n");
  SimulateKeyStroke('A', KEY_CONTROL);
  f.Pump();
  EXPECT_EQ(f.Selected(), "one twX");
  // Ctrl+A left the caret at 7 and the anchor at 0; Shift+Home moves the caret to 0 too, which
  // empties the selection.
  SimulateKeyStroke(VK_HOME, KEY_SHIFT);
  f.Pump();
  EXPECT_EQ(f.Selected(), "") << "Shift+Home from the end of the only line";
}

}  // namespace

namespace {

TEST(BigEditKeys, DraggingPastTheWindowScrollsAndSelectsUntilTheTextEnds) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  BigEditFixture f(text, NoWrap());
  const int m = f.edit->GetMargin();
  const int h = f.edit->GetLineHeight();
  const int below = f.edit->GetClientRect().bottom + 20;
  f.edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m, 2 * h + 1));
  f.edit->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(m + 2 * kEditAdvance, below));
  EXPECT_EQ(f.edit->GetCaret().line, 29);
  EXPECT_EQ(f.edit->GetTopLine(), 20);
  EXPECT_EQ(f.AnchorOffset(), f.edit->LineStart(2));
  f.edit->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(m, -20));
  EXPECT_EQ(f.edit->GetTopLine(), 0);
  EXPECT_EQ(f.CaretOffset(), 0);
  f.edit->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(m, -20));
  EXPECT_EQ(f.Selected(), text.substr(0, static_cast<std::size_t>(f.edit->LineStart(2))));
}

}  // namespace
