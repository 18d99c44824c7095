/*
 * Runs the connection dialogs as real windows and checks what they show, what they return and what
 * they store. The modal ones block their caller, so each test first hands OnNextDialog a script
 * that reads and fills the controls and presses a button, and looks at the results once the call
 * returns. The connect dialog stays open beside the running code and is driven directly. Tests
 * that touch settings use an IniFixture of their own.
 */
#include "online/connection_dialog_boxes.h"

#include <gtest/gtest.h>

#include "foundation/scramble.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/start_log_dlg.h"
#include "platform/framework/window.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_position.h"
#include "platform/win/win_window.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/dialog_helpers.h"

namespace {

const PasswordDescriptor kNews{4896, Setting::ProfileSavePassword, Setting::ProfilePassword, Setting::ProfileUserName};

std::string Caption(HWND hwnd) {
  char text[100] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

TEST(PasswordDlg, GivesTheTextTypedAndRemembersItOnlyWhenAsked) {
  for (bool remember : {false, true}) {
    // A new fixture for each pass, so that nothing stored by one pass is seen by the next.
    IniFixture ini;
    ConnectionDialogBoxes boxes;
    std::string caption;
    OnNextDialog([&](HWND d) {
      caption = Caption(d);
      SetDlgItemString(d, 101, "s3cret");
      CheckDlgItem(d, 102, remember);
      PressButton(d, IDOK);
    });
    std::string password;
    EXPECT_TRUE(boxes.RunPasswordDlg(kNews, password));
    EXPECT_EQ(password, "s3cret");
    EXPECT_EQ(caption, "Server Authorization Password");
    EXPECT_EQ(GetIntParam(Setting::ProfileSavePassword), remember ? 1 : 0);
    EXPECT_EQ(GetScrambledParam(Setting::ProfilePassword), remember ? "s3cret" : "");
    // A remembered password is on the disk at once, in its scrambled form only.
    const std::string written = ReadWholeFile(ini.IniPath());
    EXPECT_EQ(written.find("s3cret"), std::string::npos);
    // Comparing the search result with remember checks both ways: the line must be there when
    // asked for and absent when not. The line break in front keeps the match to a whole line that
    // begins with "Password=".
    EXPECT_EQ(written.find("\r\nPassword=\"" + ScrambleToHex("s3cret") + "\"\r\n") != std::string::npos, remember) << written;
    EXPECT_EQ(written.find("SavePassword=1\r\n") != std::string::npos, remember) << written;
  }
}

TEST(PasswordDlg, CancelGivesNoPasswordAndStoresNothing) {
  IniFixture ini;
  ConnectionDialogBoxes boxes;
  OnNextDialog([](HWND d) {
    SetDlgItemString(d, 101, "typed");
    // The box is ticked before Cancel, so the test shows that Cancel overrules it.
    CheckDlgItem(d, 102, true);
    PressButton(d, IDCANCEL);
  });
  std::string password;
  EXPECT_FALSE(boxes.RunPasswordDlg(kNews, password));
  EXPECT_EQ(GetIntParam(Setting::ProfileSavePassword), 0);
}

TEST(TaskErrorDlg, ShowsWhenAndWhyAndAnswersTheButton) {
  ConnectionDialogBoxes boxes;
  for (bool ask : {false, true}) {
    std::string when;
    std::string reason;
    bool hasNo = false;
    OnNextDialog([&](HWND d) {
      when = GetDlgItemString(d, 102);
      reason = GetDlgItemString(d, 103);
      // The second button exists only when the dialog asks a question; a plain report has just OK.
      hasNo = GetDlgItem(d, IDCANCEL) != nullptr;
      PressButton(d, IDOK);
    });
    EXPECT_EQ(boxes.RunTaskErrorDlg("Connecting.", "Host not found.", ask), IDOK);
    EXPECT_EQ(when, "Connecting.");
    EXPECT_EQ(reason, "Host not found.");
    EXPECT_EQ(hasNo, ask);
  }
}

TEST(ConnectDlg, DisablesTheActiveWindowAndCannotBeClosedByTheUser) {
  TWindow active(nullptr, "active");
  active.Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  ASSERT_TRUE(active.Create());
  SetActiveWindow(active);
  ConnectionDialogBoxes boxes;
  boxes.OpenConnectDlg();
  EXPECT_FALSE(active.IsWindowEnabled());
  HWND dialog = nullptr;
  // OpenConnectDlg gives no handle, so the dialog is looked up among the task's windows by its
  // class and visibility. Returning FALSE ends the search at the first match.
  EnumTaskWindows(GetCurrentTask(), [](HWND w, LPARAM found) -> BOOL {
    char name[16] = {};
    GetClassName(w, name, sizeof name);
    if (std::string(name) != kDialogClassName || !IsWindowVisible(w)) return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
  }, reinterpret_cast<LPARAM>(&dialog));
  ASSERT_NE(dialog, nullptr);
  // Sent rather than posted, so the dialog has already handled it when the next line looks.
  SendMessage(dialog, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(dialog));
  boxes.CloseConnectDlg();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(active.IsWindowEnabled());
}

TEST(StartLogDlg, ShowsTheSettingsAndStoresThemOnlyOnOk) {
  IniFixture ini;
  SetIntParam(Setting::DebuggingAppendLog, 1);
  // Cancel comes first: the second pass must still be shown the old settings, which proves that
  // the first stored nothing.
  for (int button : {IDCANCEL, IDOK}) {
    // Both start as the opposite of what is expected, so a dialog that never ran its script fails
    // the test.
    bool shownAppend = false;
    bool shownWinsock = true;
    OnNextDialog([&](HWND d) {
      shownAppend = IsDlgItemChecked(d, 103);
      shownWinsock = IsDlgItemChecked(d, 102);
      CheckDlgItem(d, 102, true);
      CheckDlgItem(d, 103, false);
      PressButton(d, button);
    });
    RunDebugLogOptionsDlg();
    EXPECT_TRUE(shownAppend);
    EXPECT_FALSE(shownWinsock);
  }
  EXPECT_EQ(GetIntParam(Setting::DebuggingWinsockLog), 1);
  EXPECT_EQ(GetIntParam(Setting::DebuggingAppendLog), 0);
  EXPECT_EQ(GetIntParam(Setting::DebuggingFileLog), 0);
}

}  // namespace
