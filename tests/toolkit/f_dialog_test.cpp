/*
 * Runs dialogs modally and checks their caption, result, closing, placing and help requests.
 * RunModal does not return until the dialog ends, so each modal test first stores a script that
 * presses the buttons from inside the loop. What is true only while the dialog runs is checked in
 * the script or copied to a local for later. The placing test uses Create alone and needs no loop.
 */
#include "toolkit/f_dialog.h"

#include <gtest/gtest.h>

#include "platform/framework/application.h"
#include "platform/win/dialog_template.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/win_input.h"
#include "platform/win/win_position.h"
#include "platform/win/win_sys_params.h"
#include "platform/win/win_window.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/dialog_helpers.h"

// The "%s" in the first caption is filled in when the dialog is shown. The third dialog is 2000
// units high so that it cannot fit on the screen.
KOLVI_DIALOG_TEMPLATES(fDialogTestTemplates,
    Dialog(30401, 0, 0, 160, 60).Caption("%s Setup").Controls({
        EditText(101, 8, 8, 100, 12, WS_TABSTOP),
        DefPushButton("OK", IDOK, 8, 40, 40, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 56, 40, 40, 14, WS_TABSTOP),
        PushButton("Help", 20, 104, 40, 40, 14, WS_TABSTOP),
    }),
    Dialog(30402, 0, 0, 100, 40).Caption("Options").Controls({
        DefPushButton("OK", IDOK, 8, 20, 40, 14, WS_TABSTOP),
    }),
    Dialog(30403, 0, 0, 100, 2000).Caption("Tall").Controls({
        DefPushButton("OK", IDOK, 8, 20, 40, 14, WS_TABSTOP),
    }))

namespace {

std::string Caption(HWND hwnd) {
  char text[100] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// Refuses each request to close and counts how often it was asked.
class Refusing : public FDialog {
 public:
  using FDialog::FDialog;
  bool CanClose() override {
    ++asked;
    return false;
  }
  int asked = 0;
};

class HelpCounting : public FDialog {
 public:
  using FDialog::FDialog;
  std::uint16_t GetHelpId() const override {
    ++asked;
    return 0;
  }
  // Mutable because GetHelpId is const and still has to count.
  mutable int asked = 0;
};

TEST(FDialog, FillsTheCaptionAndAnswersTheButtonThatClosedIt) {
  struct Case {
    int templateId;
    int button;
    const char* caption;
  } cases[] = {{30401, IDOK, "Kolvi Setup"}, {30401, IDCANCEL, "Kolvi Setup"}, {30402, IDOK, "Options"}};
  // Covers both buttons, and a caption with "%s" as well as one without it.
  for (const Case& c : cases) {
    Scripted<FDialog> dialog(nullptr, c.templateId);
    std::string shown;
    dialog.script = [&](FDialog& d) {
      // Read here because the window is gone once RunModal returns, as the null handle below
      // shows.
      shown = Caption(d);
      EXPECT_TRUE(d.IsRunning());
      PressButton(d, c.button);
    };
    EXPECT_EQ(dialog.RunModal(), c.button);
    EXPECT_EQ(shown, c.caption);
    EXPECT_FALSE(dialog.IsRunning());
    EXPECT_EQ(dialog.GetHandle(), nullptr);
  }
}

TEST(FDialog, AnswersMinusOneWhenItCannotBeCreated) {
  // No template above has the id 30499, so there is nothing to create the window from.
  FDialog dialog(nullptr, 30499);
  EXPECT_EQ(dialog.RunModal(), -1);
}

TEST(FDialog, ARefusedCloseKeepsTheLoopRunningButCancelEndsIt) {
  Scripted<Refusing> dialog(nullptr, 30401);
  dialog.script = [](Refusing& d) {
    PressButton(d, IDOK);
    EXPECT_TRUE(d.IsRunning());
    EXPECT_TRUE(IsWindowVisible(d));
    PressButton(d, IDCANCEL);
  };
  EXPECT_EQ(dialog.RunModal(), IDCANCEL);
  // Just one question for two presses: OK asked CanClose and was refused, Cancel ended the dialog
  // without asking.
  EXPECT_EQ(dialog.asked, 1);
}

TEST(FDialog, DisablesItsParentOnlyWhileItRuns) {
  TWindow parent(nullptr, "parent");
  parent.Attr.Style = WS_OVERLAPPEDWINDOW;
  ASSERT_TRUE(parent.Create());
  bool disabledInside = false;
  Scripted<FDialog> dialog(&parent, 30402);
  dialog.script = [&](FDialog& d) {
    // Has to be read inside the loop, since the parent is enabled again by the time RunModal
    // returns.
    disabledInside = !IsWindowEnabled(parent);
    PressButton(d, IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_TRUE(disabledInside);
  EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST(FDialog, StaysOnTheScreen) {
  // Over a parent at the right edge: pulled left to meet the edge; taller than the screen: at 0.
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  TWindow parent(nullptr, "parent");
  parent.Attr.Style = WS_OVERLAPPEDWINDOW;
  // The parent covers screenW - 50 to screenW - 10, so a wider dialog placed over it would stick
  // out on the right.
  parent.Attr.X = screenW - 50;
  parent.Attr.Y = 10;
  parent.Attr.W = 40;
  parent.Attr.H = 40;
  ASSERT_TRUE(parent.Create());
  FDialog nearEdge(&parent, 30402);
  ASSERT_TRUE(nearEdge.Create());
  const TRect edge = nearEdge.GetWindowRect();
  EXPECT_EQ(edge.right, screenW);

  FDialog tall(nullptr, 30403);
  ASSERT_TRUE(tall.Create());
  EXPECT_EQ(tall.GetWindowRect().top, 0);
  // Without a parent the dialog is centred across the screen; only its top is held at 0.
  EXPECT_EQ(tall.GetWindowRect().left, (screenW - tall.GetWindowRect().Width()) / 2);
}

TEST(FDialog, F1AndTheHelpButtonAskForTheHelpTopic) {
  TApplication app{"kolvi"};
  Scripted<HelpCounting> dialog(nullptr, 30401);
  dialog.script = [](HelpCounting& d) {
    FocusDlgItem(d, 101);
    SimulateKeyStroke(VK_F1);
    // The key stroke has to be delivered before the buttons are pressed, or Cancel could end the
    // dialog first.
    PumpWaitingMessages();
    PressButton(d, 20);
    PressButton(d, IDCANCEL);
  };
  EXPECT_EQ(dialog.RunModal(), IDCANCEL);
  // One request from F1 and one from button 20, which leaves the dialog open.
  EXPECT_EQ(dialog.asked, 2);
}

}  // namespace
