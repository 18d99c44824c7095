/*
 * Checks small helpers for dialog controls on real windows: the default button, exact check state,
 * a radio group addressed by index, and list box text. The dialogs are created without a modal
 * loop, so the tests call the helpers directly and read the controls back at once. Each test
 * creates its own dialog from the one template, so no state passes between them.
 */
#include "toolkit/dialog_helpers.h"

#include <gtest/gtest.h>

#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_input.h"
#include "platform/win/win_window.h"
#include "toolkit/f_dialog.h"
#include "toolkit/list_item_text.h"
#include "toolkit/radio_group.h"

// Cancel starts as the default button, which the default-button test relies on. The ids 201 to 203
// must stay consecutive, as the radio group is given only the first id and a count.
KOLVI_DIALOG_TEMPLATES(helperTestTemplates,
    Dialog(30451, 0, 0, 200, 120).Caption("Helpers").Controls({
        AutoRadioButton("One", 201, 8, 8, 60, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Two", 202, 8, 20, 60, 10),
        AutoRadioButton("Three", 203, 8, 32, 60, 10),
        AutoState3("Maybe", 210, 8, 44, 60, 10, WS_TABSTOP),
        ListBox(220, 80, 8, 100, 40, WS_TABSTOP),
        PushButton("OK", IDOK, 8, 96, 40, 14, WS_TABSTOP),
        DefPushButton("Cancel", IDCANCEL, 56, 96, 40, 14, WS_TABSTOP),
    }))

namespace {

// The mask leaves just the button's kind, so other style bits do not upset the comparison.
DWORD ButtonStyle(HWND dialog, int id) { return GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK; }

TEST(DialogHelpers, SetDefaultButtonMovesTheDefaultOnlyWhenItChanges) {
  FDialog dialog(nullptr, 30451);
  ASSERT_TRUE(dialog.Create());
  // Disabled first, so that a call that did any work would show by enabling it again.
  EnableDlgItem(dialog, IDCANCEL, false);
  SetDefaultButton(dialog, IDCANCEL);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDCANCEL))) << "already the default: not even enabled";

  EnableDlgItem(dialog, IDOK, false);
  SetDefaultButton(dialog, IDOK);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
  EXPECT_EQ(LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)), IDOK);
  // The dialog's default id and the buttons' own styles are separate states, and both have to
  // move.
  EXPECT_EQ(ButtonStyle(dialog, IDOK), BS_DEFPUSHBUTTON);
  EXPECT_EQ(ButtonStyle(dialog, IDCANCEL), BS_PUSHBUTTON);
}

TEST(DialogHelpers, CheckedMeansExactlyChecked) {
  FDialog dialog(nullptr, 30451);
  ASSERT_TRUE(dialog.Create());
  // The indeterminate state is not zero, so a helper testing merely for non-zero would wrongly
  // answer true here.
  CheckDlgButton(dialog, 210, BST_INDETERMINATE);
  EXPECT_FALSE(IsDlgItemChecked(dialog, 210));
  CheckDlgItem(dialog, 210, true);
  EXPECT_TRUE(IsDlgItemChecked(dialog, 210));
}

TEST(RadioGroup, SelectsByIndexWithinItsButtons) {
  FDialog dialog(nullptr, 30451);
  ASSERT_TRUE(dialog.Create());
  const RadioGroup group(&dialog, 201, 3);
  // No button is checked in a new dialog, which reads as -1; setting -1 later brings that state
  // back.
  EXPECT_EQ(group.GetSelection(), -1);
  group.SetSelection(1);
  EXPECT_EQ(group.GetSelection(), 1);
  group.SetSelection(7);
  EXPECT_EQ(group.GetSelection(), 2) << "past the end: the last";
  group.SetSelection(-1);
  EXPECT_EQ(group.GetSelection(), -1);
  // Takes an index, not an id: 0 is button 201.
  group.EnableButton(0, false);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 201)));
  group.Enable(true);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 201)));
  // 202 belongs to the group, 210 lies just outside it.
  SetFocus(GetDlgItem(dialog, 202));
  EXPECT_TRUE(group.HasFocus());
  SetFocus(GetDlgItem(dialog, 210));
  EXPECT_FALSE(group.HasFocus());
}

TEST(ListBoxItemText, AnswersEmptyForAnIndexPastTheEnd) {
  FDialog dialog(nullptr, 30451);
  ASSERT_TRUE(dialog.Create());
  const HWND list = GetDlgItem(dialog, 220);
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("alt.one"));
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
  EXPECT_EQ(ListBoxItemText(list, 0), "alt.one");
  // Index 1 holds an empty string and index 5 holds nothing; the caller gets the same answer for
  // both.
  EXPECT_EQ(ListBoxItemText(list, 1), "");
  EXPECT_EQ(ListBoxItemText(list, 5), "");
}

}  // namespace
