#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <string>

#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "tests/support/dialog_run.h"

namespace {

DialogTemplate EditForm() {
  return Dialog(0, 0, 0, 200, 100).Caption("Edits").Font(8, "MS Sans Serif").Controls({
      EditText(101, 6, 6, 120, 12, ES_AUTOHSCROLL),
      EditText(102, 6, 22, 120, 12, ES_UPPERCASE | ES_AUTOHSCROLL),
      EditText(103, 6, 38, 120, 12, ES_NUMBER),
      EditText(104, 6, 54, 120, 40, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL),
      EditText(105, 130, 6, 60, 12, ES_READONLY),
      DefPushButton("OK", IDOK, 130, 80, 50, 14),
  });
}

std::string Text(HWND dialog, int id) {
  char buffer[256];
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

void Focus(HWND dialog, int id) { SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE); }

TEST(EditControlTest, TypingAndSetWindowTextBothSendEnChange) {
  DialogRun run(false);
  run.Run(EditForm(), [&](HWND dialog) {
    SetDlgItemText(dialog, 101, "abc");
    EXPECT_EQ(run.IdsWithCode(EN_CHANGE), (std::vector<int>{101}));
    EXPECT_EQ(SendDlgItemMessage(dialog, 101, EM_GETMODIFY, 0, 0), FALSE);
    Focus(dialog, 101);
    SendDlgItemMessage(dialog, 101, EM_SETSEL, 3, 3);
    run.ClearCommands();
    TypeText("dE");
    EXPECT_EQ(Text(dialog, 101), "abcdE");
    EXPECT_EQ(run.IdsWithCode(EN_CHANGE), (std::vector<int>{101, 101}));
    EXPECT_EQ(SendDlgItemMessage(dialog, 101, EM_GETMODIFY, 0, 0), TRUE);
    Type(VK_BACK);
    Type(VK_HOME);
    Type(VK_DELETE);
    EXPECT_EQ(Text(dialog, 101), "bcd");
    EndDialog(dialog, 0);
  });
}

// A field's typed text comes back in one encoding: Windows-1252 while every character has a byte
// there, all UTF-8 once one has none (never the two mixed, which would show garbled).
TEST(EditControlTest, TypedTextComesBackInOneEncoding) {
  DialogRun run(false);
  run.Run(EditForm(), [&](HWND dialog) {
    Focus(dialog, 101);
    SimulateText("\xC3\xB3");  // o with acute, in Windows-1252
    Settle();
    EXPECT_EQ(Text(dialog, 101), "\xF3");
    SimulateText("\xC5\x82");  // l with stroke, not in Windows-1252
    Settle();
    EXPECT_EQ(Text(dialog, 101), "\xC3\xB3\xC5\x82");
    EndDialog(dialog, 0);
  });
}

TEST(EditControlTest, SelectionReplacementAndLimitCountBytes) {
  DialogRun run(false);
  run.Run(EditForm(), [&](HWND dialog) {
    HWND edit = GetDlgItem(dialog, 101);
    SetWindowText(edit, "h\xC3\xA9llo");  // UTF-8: the e with acute is two bytes
    SendMessage(edit, EM_SETSEL, 3, -1);
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 6u);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("y"));
    EXPECT_EQ(Text(dialog, 101), "h\xC3\xA9y");
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    Focus(dialog, 101);
    SendMessage(edit, EM_SETSEL, 4, 4);
    run.ClearCommands();
    TypeText("zq");  // only one more byte fits
    EXPECT_EQ(Text(dialog, 101), "h\xC3\xA9yz");
    EXPECT_EQ(run.IdsWithCode(EN_MAXTEXT), (std::vector<int>{101}));
    EndDialog(dialog, 0);
  });
}

// A paste keeps the field's text within its limit in bytes, counting the bytes of the whole text
// as it comes back (all UTF-8 once a character has no Windows-1252 byte), and cuts it only
// between whole characters.
TEST(EditControlTest, PasteKeepsTheLimitWithWholeCharacters) {
  struct Case {
    int limit;
    const char* text;
    const char* clipboard;  // UTF-8
    const char* result;
    bool cut;
  };
  const Case cases[] = {
      {6, "a\xE9\xE9", "\xC5\x82", "a\xE9\xE9", true},
      {7, "a\xE9", "\xC5\x82\xC5\x82\xC5\x82", "a\xC3\xA9\xC5\x82\xC5\x82", true},
      {5, "", "xyzw\xC5\x82", "xyzw", true},
      {5, "", "ab\xF0\x9F\x98\x80", "ab", true},
      {8, "", "ab\xF0\x9F\x98\x80" "cd", "ab\xF0\x9F\x98\x80" "cd", false},
  };
  DialogRun run(false);
  run.Run(EditForm(), [&](HWND dialog) {
    HWND edit = GetDlgItem(dialog, 101);
    Focus(dialog, 101);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.result);
      SetWindowText(edit, c.text);
      SendMessage(edit, EM_LIMITTEXT, c.limit, 0);
      const auto end = static_cast<WPARAM>(std::string(c.text).size());
      SendMessage(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
      QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
      run.ClearCommands();
      SendMessage(edit, WM_PASTE, 0, 0);
      EXPECT_EQ(Text(dialog, 101), c.result);
      EXPECT_EQ(run.IdsWithCode(EN_MAXTEXT).empty(), !c.cut);
    }
    EndDialog(dialog, 0);
  });
}

TEST(EditControlTest, StylesShapeWhatTypingDoes) {
  DialogRun run(false);
  run.Run(EditForm(), [&](HWND dialog) {
    Focus(dialog, 102);
    TypeText("ab1");
    EXPECT_EQ(Text(dialog, 102), "AB1");
    Focus(dialog, 103);
    TypeText("4x2");
    EXPECT_EQ(Text(dialog, 103), "42");
    Focus(dialog, 105);
    TypeText("no");
    EXPECT_EQ(Text(dialog, 105), "");
    SendDlgItemMessage(dialog, 105, EM_SETREADONLY, FALSE, 0);
    TypeText("ok");
    EXPECT_EQ(Text(dialog, 105), "ok");
    // A multi-line edit that wants Enter takes it as a line break, kept as CR LF.
    Focus(dialog, 104);
    TypeText("one");
    Type(VK_RETURN);
    TypeText("two");
    EXPECT_EQ(Text(dialog, 104), "one\r\ntwo");
    EXPECT_EQ(SendDlgItemMessage(dialog, 104, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendDlgItemMessage(dialog, 104, EM_LINEINDEX, 1, 0), 5);
    EXPECT_EQ(SendDlgItemMessage(dialog, 104, EM_LINELENGTH, 5, 0), 3);
    EndDialog(dialog, 0);
  });
  EXPECT_TRUE(run.IdsWithCode(BN_CLICKED).empty());
}

}  // namespace
