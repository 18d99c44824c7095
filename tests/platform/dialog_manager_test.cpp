/*
 * Drives the dialog manager's keyboard handling through one shared form. DialogRun shows the form
 * modally, runs the test's script against it and records the commands it sends; the script types
 * keys, reads the focus and must finish with EndDialog so that Run can return. Scripts clear the
 * recorded commands after moving the focus, so that the click lists hold only what the keys
 * caused. The last test goes without DialogRun and pumps a modeless dialog's messages itself.
 */
#include <gtest/gtest.h>

#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "platform/win/dialog_units.h"
#include "platform/win/message_queue_internal.h"
#include "tests/support/dialog_run.h"
#include "tests/support/message_pump.h"

namespace {

// The order of the controls is the tab order, and each label stands right before the edit its
// mnemonic leads to. Edit 103 is no tab stop. The radio buttons form one group, from WS_GROUP on
// 201 up to the next WS_GROUP on 301.
DialogTemplate Form() {
  return Dialog(0, 10, 10, 220, 120).Caption("Form").Font(8, "MS Sans Serif").Controls({
      LText("&Name:", -1, 6, 8, 40, 8),
      EditText(101, 50, 6, 100, 12, ES_AUTOHSCROLL),
      LText("&Mail:", -1, 6, 24, 40, 8),
      EditText(102, 50, 22, 100, 12, ES_AUTOHSCROLL),
      EditText(103, 50, 38, 100, 12).Not(WS_TABSTOP),
      AutoRadioButton("&One", 201, 6, 56, 50, 10, WS_GROUP | WS_TABSTOP),
      AutoRadioButton("&Two", 202, 60, 56, 50, 10),
      AutoRadioButton("T&hree", 203, 114, 56, 50, 10),
      AutoCheckBox("&Keep", 301, 6, 72, 60, 10, WS_GROUP),
      DefPushButton("OK", IDOK, 160, 6, 50, 14, WS_GROUP),
      PushButton("Cancel", IDCANCEL, 160, 24, 50, 14),
      PushButton("&Apply", 3, 160, 42, 50, 14),
  });
}

// Gives the id of the focused control, which lets the tests compare plain numbers instead of
// window handles.
int FocusId() { return GetDlgCtrlID(GetFocus()); }

TEST(DialogManagerTest, TabAndShiftTabVisitTheTabStopsInChildOrder) {
  DialogRun run;
  std::vector<int> forward, backward;
  int result = run.Run(Form(), [&](HWND dialog) {
    // Apply would otherwise be a stop between Cancel and the first edit.
    EnableWindow(GetDlgItem(dialog, 3), FALSE);
    forward.push_back(FocusId());
    // Six tabs make a full round: 103 is skipped as no tab stop, 202 and 203 because the group has
    // a single stop, and the disabled Apply too.
    for (int i = 0; i < 6; ++i) {
      Type(VK_TAB);
      forward.push_back(FocusId());
    }
    for (int i = 0; i < 3; ++i) {
      Type(VK_TAB, KEY_SHIFT);
      backward.push_back(FocusId());
    }
    EndDialog(dialog, 5);
  });
  EXPECT_EQ(result, 5);
  EXPECT_EQ(forward, (std::vector<int>{101, 102, 201, 301, IDOK, IDCANCEL, 101}));
  EXPECT_EQ(backward, (std::vector<int>{IDCANCEL, IDOK, 301}));
}

TEST(DialogManagerTest, ArrowsMoveThroughARadioGroupAndCheckTheButtons) {
  DialogRun run;
  std::vector<UINT> checks;
  run.Run(Form(), [&](HWND dialog) {
    // With TRUE as the last argument, the first one is the handle of the control to focus.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 201)), TRUE);
    CheckRadioButton(dialog, 201, 203, 201);
    // Drops whatever setting the focus and the check sent, so the list checked at the end starts
    // with the first arrow.
    run.ClearCommands();
    Type(VK_DOWN);
    EXPECT_EQ(FocusId(), 202);
    Type(VK_RIGHT);
    EXPECT_EQ(FocusId(), 203);
    Type(VK_DOWN);  // the group wraps around
    EXPECT_EQ(FocusId(), 201);
    // Wraps the other way, from 201 back to 203, which is then the one checked button.
    Type(VK_UP);
    for (int id : {201, 202, 203}) checks.push_back(IsDlgButtonChecked(dialog, id));
    EndDialog(dialog, 0);
  });
  EXPECT_EQ(checks, (std::vector<UINT>{0, 0, 1}));
  // Each arrow clicks the button it lands on, so there is one entry for each of the four keys.
  EXPECT_EQ(run.IdsWithCode(BN_CLICKED), (std::vector<int>{202, 203, 201, 203}));
}

TEST(DialogManagerTest, EnterPressesTheDefaultOrFocusedPushButtonAndEscCancels) {
  struct Case {
    int focus;
    int key;
    int expected;
  } cases[] = {{101, VK_RETURN, IDOK}, {3, VK_RETURN, 3}, {102, VK_ESCAPE, IDCANCEL}};
  // Enter in an edit presses the default button, OK; Enter on Apply presses Apply, since a focused
  // push button takes over as default. Escape gives IDCANCEL wherever the focus is.
  for (const Case& c : cases) {
    DialogRun run(false);
    run.Run(Form(), [&](HWND dialog) {
      SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, c.focus)), TRUE);
      run.ClearCommands();
      Type(c.key);
      EndDialog(dialog, 0);
    });
    EXPECT_EQ(run.IdsWithCode(BN_CLICKED), (std::vector<int>{c.expected})) << c.focus;
  }
  // A new default button takes Enter; a disabled one ignores it.
  DialogRun run(false);
  run.Run(Form(), [&](HWND dialog) {
    SendMessage(dialog, DM_SETDEFID, 3, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(3, DC_HASDEFID));
    run.ClearCommands();
    Type(VK_RETURN);
    // The id remains the default but the button can no longer be pressed, so the second Enter adds
    // nothing and the list holds a single 3.
    EnableWindow(GetDlgItem(dialog, 3), FALSE);
    Type(VK_RETURN);
    EndDialog(dialog, 0);
  });
  EXPECT_EQ(run.IdsWithCode(BN_CLICKED), (std::vector<int>{3}));
}

TEST(DialogManagerTest, MnemonicsFocusTheControlAfterALabelAndClickButtons) {
  DialogRun run(false);
  run.Run(Form(), [&](HWND dialog) {
    // A label cannot take the focus, so its mnemonic passes to the next control, here edit 102.
    Type('M', KEY_ALT);
    EXPECT_EQ(FocusId(), 102);
    Type('K', KEY_ALT);
    EXPECT_EQ(FocusId(), 301);
    // For a check box the mnemonic clicks as well as focuses.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 301), 1u);
    // On a button, the letter alone is the mnemonic.
    run.ClearCommands();
    // The focus is on check box 301, which has no use for characters, so no Alt is needed to reach
    // Apply.
    Type('A');
    EXPECT_EQ(run.IdsWithCode(BN_CLICKED), (std::vector<int>{3}));
    Type('N', KEY_ALT);
    EXPECT_EQ(FocusId(), 101);
    // In an edit the letter is typed.
    Type('A');
    EXPECT_EQ(FocusId(), 101);
    EndDialog(dialog, 0);
  });
}

TEST(DialogManagerTest, NextDialogControlSelectsAnEditsTextAndTheFocusComesBack) {
  DialogRun run(false);
  run.Run(Form(), [&](HWND dialog) {
    SetDlgItemText(dialog, 102, "hello");
    // With FALSE as the last argument the first one is a direction: 0 moves to the next tab stop,
    // anything else to the previous one.
    SendMessage(dialog, WM_NEXTDLGCTL, 0, FALSE);
    EXPECT_EQ(FocusId(), 102);
    // The selection comes packed as start and end, 0 and 5, which covers all of "hello".
    EXPECT_EQ(SendDlgItemMessage(dialog, 102, EM_GETSEL, 0, 0), MAKELONG(0, 5));
    SendMessage(dialog, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(FocusId(), 101);
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 301)), TRUE);
    EXPECT_EQ(FocusId(), 301);
    // Another window takes the activation; coming back gives the focus back to the control.
    HWND other = CreateWindow("#32770", "Other", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(other);
    // The change of activation needs its messages handled before the focus can be read.
    Settle();
    EXPECT_NE(FocusId(), 301);
    SetActiveWindow(dialog);
    Settle();
    EXPECT_EQ(FocusId(), 301);
    DestroyWindow(other);
    EndDialog(dialog, 0);
  });
}

}  // namespace

namespace {

// Returning TRUE for WM_INITDIALOG lets the dialog manager set the first focus, edit 101; the Tab
// below relies on that start.
LRESULT ModelessProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

TEST(DialogManagerTest, AModelessDialogTakesItsKeysInTheProgramsLoopAndMapsItsUnits) {
  DialogTemplate t = Form();
  // Creating a modeless dialog does not show it unless the template's style says so.
  t.style |= WS_VISIBLE;
  HWND dialog = CreateDialogIndirectParam(nullptr, t, nullptr, &ModelessProc, 0);
  ASSERT_NE(dialog, nullptr);
  // Posted so that the key arrives while the loop below is running, as it would in a program.
  PostCallback([] { Type(VK_TAB); });
  PumpMessagesUntil([] { return FocusId() == 102; }, 2000);
  EXPECT_EQ(FocusId(), 102);
  // Controls stand where their template's dialog units put them in the template's font.
  HFONT font = CreateDialogFont("MS Sans Serif", 8);
  DialogUnits units = DialogUnitsOfFont(font);
  DeleteObject(font);
  // The rectangle of edit 102 in dialog units: it starts at 50, 22 and is 100 by 12, so it ends at
  // 150, 34.
  RECT mapped{50, 22, 150, 34};
  ASSERT_TRUE(MapDialogRect(dialog, &mapped));
  EXPECT_EQ(mapped.left, units.ToPixelsX(50));
  EXPECT_EQ(mapped.bottom, units.ToPixelsY(34));
  RECT control;
  GetWindowRect(GetDlgItem(dialog, 102), &control);
  POINT origin{0, 0};
  // GetWindowRect gives screen coordinates while the mapped rectangle is relative to the client
  // area, so the client origin is subtracted before comparing.
  ClientToScreen(dialog, &origin);
  EXPECT_EQ(control.left - origin.x, mapped.left);
  EXPECT_EQ(control.bottom - control.top, mapped.bottom - mapped.top);
  RECT client;
  GetClientRect(dialog, &client);
  // The template's width of 220 units is that of the client area, without the frame.
  EXPECT_EQ(client.right, units.ToPixelsX(220));
  DestroyWindow(dialog);
}

}  // namespace
