/*
 * Runs the message box dialog for real and answers it with simulated keys. RunMessageBoxDialog
 * does not return until the box is answered, so a callback is posted first; it runs while the box
 * is up, looks at the controls and sends the key. The value returned by the dialog then tells
 * which button was taken.
 */
#include "platform/win/message_box_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/input_test_hook.h"
#include "platform/win/message_queue_internal.h"
#include "tests/platform/test_windows.h"
#include "tests/support/dialog_run.h"

namespace {

struct Seen {
  std::string caption;
  std::vector<int> buttons;
  int defaultId = 0;
  bool hasIcon = false;
};

// Shows the box and presses a key in it once it is up.
int Answer(UINT style, int key, Seen* seen = nullptr) {
  // Has to be posted before the blocking call below. The seen pointer stays valid because the
  // caller's object outlives the box.
  PostCallback([key, seen] {
    HWND box = GetActiveWindow();
    if (seen) {
      char caption[64];
      GetWindowText(box, caption, sizeof caption);
      seen->caption = caption;
      for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
        if (GetDlgItem(box, id)) seen->buttons.push_back(id);
      seen->defaultId = GetDlgCtrlID(GetFocus());
      seen->hasIcon = SendDlgItemMessage(box, 20, STM_GETICON, 0, 0) != 0;
    }
    Type(key);
  });
  return RunMessageBoxDialog(nullptr, "Replace the file?", "Kolvi", style);
}

TEST(MessageBoxDialogTest, ButtonsIconAndDefaultFollowTheStyle) {
  Seen seen;
  EXPECT_EQ(Answer(MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, VK_RETURN, &seen), IDNO);
  EXPECT_EQ(seen.caption, "Kolvi");
  // This is the order in which Answer probes the ids, not the order of the buttons on screen.
  EXPECT_EQ(seen.buttons, (std::vector<int>{IDCANCEL, IDYES, IDNO}));
  EXPECT_EQ(seen.defaultId, IDNO);
  EXPECT_TRUE(seen.hasIcon);
  EXPECT_EQ(Answer(MB_YESNOCANCEL, VK_ESCAPE), IDCANCEL);
  // With OK as the only button, Esc answers IDOK.
  EXPECT_EQ(Answer(MB_OK, VK_ESCAPE), IDOK);
  EXPECT_EQ(Answer(MB_RETRYCANCEL, 'R', nullptr), IDRETRY);
}

}  // namespace

namespace {

TEST(MessageBoxDialogTest, ReturnTypedIntoTheDisabledOwnerPressesTheBoxsDefaultButton) {
  TestWindows windows;
  HWND owner = windows.Top(10, 10, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  int focusInBox = 0;
  PostCallback([owner, &focusInBox] {
    focusInBox = GetDlgCtrlID(GetFocus());
    // The key is aimed at the owner, yet the result must be the box's default button.
    SimulateKeyStrokeIn(owner, VK_RETURN);
  });
  EXPECT_EQ(RunMessageBoxDialog(owner, "The server refused the message.", "Kolvi", MB_OKCANCEL | MB_ICONHAND), IDOK);
  EXPECT_EQ(focusInBox, IDOK);
}

}  // namespace
