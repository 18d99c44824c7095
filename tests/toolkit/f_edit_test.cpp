/*
 * Checks two edit controls inside a dialog: one that keeps OK disabled while its text is blank,
 * and one that holds a number to a range. Both are created on the dialog object before its window
 * exists and attach to the template's edit field by id. The first acts on every change of text,
 * the second when a value is set and when OK tries to close the dialog. Message boxes are answered
 * from a queue, so no test waits for a user.
 */
#include "toolkit/f_edit.h"

#include <gtest/gtest.h>

#include "platform/win/dialog_template.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_input.h"
#include "platform/win/win_message_box.h"
#include "platform/win/win_window.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_dialog.h"
#include "toolkit/num_edit.h"

// Cancel is the default here so that the test can see OK take that over.
KOLVI_DIALOG_TEMPLATES(fEditTestTemplates,
    Dialog(30411, 0, 0, 160, 60).Caption("Edit").Controls({
        EditText(101, 8, 8, 100, 12, WS_TABSTOP),
        EditText(102, 8, 24, 100, 12, WS_TABSTOP),
        PushButton("OK", IDOK, 8, 40, 40, 14, WS_TABSTOP),
        DefPushButton("Cancel", IDCANCEL, 56, 40, 40, 14, WS_TABSTOP),
    }))

namespace {

bool OkEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDOK)); }
int DefaultId(HWND dialog) { return LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)); }

TEST(FEdit, ARequiredFieldKeepsOkDisabledWhileEmpty) {
  FDialog dialog(nullptr, 30411);
  // The 20 counts the closing null, so the field accepts 19 characters, as the last check shows.
  auto* edit = new FEdit(&dialog, 101, true, true, 20);
  ASSERT_TRUE(dialog.Create());
  EXPECT_FALSE(OkEnabled(dialog)) << "empty at set-up";

  ShowWindow(dialog, SW_SHOW);
  SetFocus(GetDlgItem(dialog, 101));
  // A real key stroke goes through the control's own change handling, unlike the SetText calls
  // below.
  SimulateKeyStroke('N');
  PumpWaitingMessages();
  EXPECT_TRUE(OkEnabled(dialog)) << "after the first character";
  EXPECT_EQ(DefaultId(dialog), IDOK) << "Enter now presses OK";

  edit->SetText("");
  EXPECT_FALSE(OkEnabled(dialog));
  edit->SetText("  \t ");
  EXPECT_FALSE(OkEnabled(dialog)) << "blanks are empty when trimmed";
  edit->SetText("  news  ");
  EXPECT_TRUE(OkEnabled(dialog));
  // GetText trims as well: "  news  " comes back without its blanks.
  EXPECT_EQ(edit->GetText(), "news");
  EXPECT_EQ(SendDlgItemMessage(dialog, 101, EM_GETLIMITTEXT, 0, 0), 19);
}

TEST(NumEdit, SetValueClampsIntoTheRange) {
  FDialog dialog(nullptr, 30411);
  auto* number = new NumEdit(&dialog, 101, false, 1, 100);
  ASSERT_TRUE(dialog.Create());
  // Above, just below, far below and inside the range 1 to 100.
  const std::pair<LONG, const char*> cases[] = {{500, "100"}, {0, "1"}, {-5, "1"}, {42, "42"}};
  for (const auto& [value, shown] : cases) {
    number->SetValue(value);
    EXPECT_EQ(GetDlgItemString(dialog, 101), shown) << value;
  }
}

TEST(NumEdit, ReadsTheLeadingNumber) {
  // Leading blanks and a sign are accepted and reading stops at the first other character, so
  // "12ab" gives 12. Text without a number gives 0, and a number too large for a LONG stops at its
  // limit.
  const std::pair<const char*, LONG> cases[] = {
      {"12ab", 12}, {"abc", 0}, {"", 0}, {"  -7", -7}, {"+3", 3}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(NumEdit::ReadValue(text), value) << text;
}

TEST(NumEdit, AValueOutOfRangeRefusesToCloseWithMessage4911) {
  Scripted<FDialog> dialog(nullptr, 30411);
  new NumEdit(&dialog, 101, false, 1, 100);
  auto* disabled = new NumEdit(&dialog, 102, false, 1, 100);
  bool stayedOpen = false;
  bool focusOnField = false;
  dialog.script = [&](FDialog& d) {
    // Out of range on purpose: once the field is disabled, its 500 must not count.
    SetDlgItemText(d, 102, "500");
    disabled->EnableWindow(false);
    // Reads as 0, which is below the minimum of 1.
    SetDlgItemText(d, 101, "abc");
    // The answer must be queued before the press, because the message box opens during it.
    QueueMessageBoxAnswer(IDOK);
    PressButton(d, IDOK);
    stayedOpen = d.IsRunning();
    focusOnField = GetFocus() == GetDlgItem(d, 101);
    SetDlgItemText(d, 101, "12");
    PressButton(d, IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK) << "the disabled field holding 500 does not stop it";
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(focusOnField);
  // One box in all, so the second press, with 12 in the field, raised none.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Value is not in the range 1 to 100.");
  EXPECT_TRUE(ShownMessageBoxes()[0].style & MB_ICONEXCLAMATION);
}

}  // namespace
