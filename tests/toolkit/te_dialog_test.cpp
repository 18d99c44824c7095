/*
 * Checks that a task-modal TEDialog disables the program's enabled windows while it runs and
 * afterwards enables just those again. Each test opens three top-level windows and gives the
 * dialog a script that presses its buttons during RunTaskModal. What the script sees goes into
 * local variables, which are checked after the run has returned.
 */
#include "toolkit/te_dialog.h"

#include <gtest/gtest.h>

#include "platform/framework/edit.h"
#include "platform/win/dialog_template.h"
#include "platform/win/win_window.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/dialog_helpers.h"

KOLVI_DIALOG_TEMPLATES(teDialogTestTemplates,
    Dialog(30431, 0, 0, 160, 60).Caption("Task").Controls({
        EditText(101, 8, 8, 100, 12, WS_TABSTOP),
        DefPushButton("OK", IDOK, 8, 40, 40, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 56, 40, 40, 14, WS_TABSTOP),
    }))

namespace {

class Refusing : public TEDialog {
 public:
  using TEDialog::TEDialog;
  bool CanClose() override { return allow; }
  bool allow = false;
};

struct ThreeWindows {
  ThreeWindows() {
    for (TWindow* w : {&a, &b, &c}) {
      w->Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
      EXPECT_TRUE(w->Create());
    }
    // One window is disabled beforehand, so a dialog that simply enabled every window at its end
    // would be caught.
    c.EnableWindow(false);
  }
  TWindow a{nullptr, "a"};
  TWindow b{nullptr, "b"};
  TWindow c{nullptr, "c"};
};

TEST(TEDialog, DisablesTheEnabledWindowsAndEnablesExactlyThoseAgain) {
  for (int button : {IDOK, IDCANCEL}) {
    ThreeWindows windows;
    Scripted<TEDialog> dialog(&windows.a, 30431);
    // This edit is the one control object of the dialog, hence the single array element expected
    // after OK.
    new TEdit(&dialog, 101);
    bool allDisabled = false;
    bool dialogEnabled = false;
    dialog.script = [&](TEDialog& d) {
      allDisabled = !windows.a.IsWindowEnabled() && !windows.b.IsWindowEnabled();
      dialogEnabled = IsWindowEnabled(d);
      SetDlgItemString(d, 101, "typed");
      PressButton(d, button);
    };
    EXPECT_EQ(dialog.RunTaskModal(), button);
    EXPECT_TRUE(allDisabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(windows.a.IsWindowEnabled());
    EXPECT_TRUE(windows.b.IsWindowEnabled());
    EXPECT_FALSE(windows.c.IsWindowEnabled()) << "it was disabled before";
    // OK reads the controls into the array; Cancel does not.
    EXPECT_EQ(dialog.GetTransferArray().Count(), button == IDOK ? 1u : 0u);
    if (button == IDOK) {
      EXPECT_EQ(dialog.GetTransferArray().Get(101).text, "typed");
    }
  }
}

TEST(TEDialog, ARefusedOkLeavesEverythingAsItIs) {
  ThreeWindows windows;
  Scripted<Refusing> dialog(&windows.a, 30431);
  bool stillDisabled = false;
  dialog.script = [&](Refusing& d) {
    // CanClose answers false here, so the dialog stays open and the other windows stay disabled.
    // The second press, with allow set, is what lets RunTaskModal return.
    PressButton(d, IDOK);
    stillDisabled = !windows.b.IsWindowEnabled() && IsWindowVisible(d);
    d.allow = true;
    PressButton(d, IDOK);
  };
  EXPECT_EQ(dialog.RunTaskModal(), IDOK);
  EXPECT_TRUE(stillDisabled);
  EXPECT_TRUE(windows.b.IsWindowEnabled());
}

}  // namespace
