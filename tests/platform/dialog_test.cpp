/*
 * Runs a small dialog through its modal and modeless life: refusal to close, data transfer,
 * cancelling and the disabling of its owner. A test stores a script in the dialog before Execute;
 * SetupWindow posts a message, and its handler runs the script inside the dialog's own loop. The
 * script then types, closes or starts a timer, and the test checks the value Execute returns.
 */
#include "platform/framework/dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/framework/application.h"
#include "platform/framework/check_box.h"
#include "platform/framework/edit.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_queue_internal.h"
#include "tests/support/dialog_run.h"
#include "tests/support/message_pump.h"

namespace {

constexpr int kNameDialog = 31101;

// NameDialog ties its control objects to 101 and 102, so these ids must match the ones in its
// constructor.
KOLVI_DIALOG_TEMPLATES(dialogTestTemplates,
                       Dialog(kNameDialog, 0, 0, 180, 70).Caption("Name").Font(8, "MS Sans Serif").Controls({
                           LText("&Name:", -1, 6, 8, 30, 8),
                           EditText(101, 40, 6, 100, 12, ES_AUTOHSCROLL),
                           AutoCheckBox("&Keep", 102, 6, 24, 60, 10),
                           DefPushButton("OK", IDOK, 40, 50, 40, 14),
                           PushButton("Cancel", IDCANCEL, 90, 50, 40, 14),
                       }))

// An edit that refuses an empty text when its dialog closes.
class RequiredEdit : public TEdit {
 public:
  RequiredEdit(TWindow* parent, int id) : TEdit(parent, id, 20) {}
  // Returning false keeps the dialog open, and the focus goes to the field that needs filling. Any
  // text at all, even one character, lets it close.
  bool CanClose() override {
    if (GetTextLen() > 0) return true;
    ::SetFocus(HWindow);
    return false;
  }
};

class NameDialog : public TDialog {
 public:
  explicit NameDialog(TWindow* parent) : TDialog(parent, kNameDialog), Name(new RequiredEdit(this, 101)), Keep(new TCheckBox(this, 102)) {}
  void SetupWindow() override {
    // The base call comes first because the flag below records whether the controls have their
    // windows once it has returned.
    TDialog::SetupWindow();
    setupSawControls = Name->HWindow != nullptr && Keep->HWindow != nullptr;
    // Posting delays the script until messages are dispatched; a direct call would run it while
    // set-up is still going on. Without a script nothing is posted.
    if (script) PostMessage(WM_USER + 5);
  }
  LRESULT EvScript() {
    script(*this);
    return 0;
  }
  LRESULT EvPosted() {
    posted = true;
    return 0;
  }
  // The loop goes on: the third tick after the posted message ends the dialog.
  LRESULT EvTimer() {
    // Ticks before the posted message do not count, as && stops at posted. The timer is killed
    // before closing, so 42 is asked for once.
    if (posted && ++ticks == 3) {
      KillTimer(9);
      CloseWindow(42);
    }
    return 0;
  }
  bool posted = false;
  int ticks = 0;
  RequiredEdit* Name;
  TCheckBox* Keep;
  bool setupSawControls = false;
  std::function<void(NameDialog&)> script;
  DECLARE_RESPONSE_TABLE(NameDialog);
};

DEFINE_RESPONSE_TABLE(NameDialog, TDialog, Response::Message<&NameDialog::EvScript>(WM_USER + 5),
                      Response::Message<&NameDialog::EvPosted>(WM_USER + 6),
                      Response::Message<&NameDialog::EvTimer>(WM_TIMER))

struct Buffer {
  char name[20];
  WORD keep;
};

class DialogTest : public testing::Test {
 protected:
  TApplication app{"dialogtest"};
};

TEST_F(DialogTest, ExecuteRunsANestedLoopWhereTimersAndPostedMessagesGoOn) {
  NameDialog dialog(nullptr);
  dialog.script = [&](NameDialog& d) {
    d.PostMessage(WM_USER + 6);
    d.SetTimer(9, 5);
    d.CloseWindow(42);  // refused: the name is empty
    EXPECT_TRUE(d.IsWindow());
    EXPECT_EQ(GetFocus(), d.Name->HWindow);
    d.Name->SetText("Ann");
  };
  // This 42 comes from EvTimer, since the script's own CloseWindow(42) was refused. By then the
  // name is "Ann", so CanClose agrees.
  EXPECT_EQ(dialog.Execute(), 42);
  EXPECT_TRUE(dialog.setupSawControls);
  EXPECT_TRUE(dialog.posted);
  EXPECT_EQ(dialog.ticks, 3);
  // After Execute the C++ objects live on, but their window handles are cleared.
  EXPECT_EQ(dialog.HWindow, nullptr);
  EXPECT_EQ(dialog.Name->HWindow, nullptr);
}

TEST_F(DialogTest, OkTransfersTheControlsAndEscCancelsWithoutAsking) {
  Buffer buffer{};
  std::strcpy(buffer.name, "Bob");
  buffer.keep = BF_CHECKED;
  NameDialog dialog(nullptr);
  // Set before Execute, so that set-up can fill the controls from it; the script finds "Bob" and
  // the checked box already there.
  dialog.TransferBuffer = &buffer;
  dialog.script = [&](NameDialog& d) {
    char shown[20];
    d.Name->GetText(shown, sizeof shown);
    EXPECT_STREQ(shown, "Bob");
    EXPECT_EQ(d.Keep->GetCheck(), BF_CHECKED);
    d.Name->SetText("Carol");
    d.Keep->Uncheck();
    // Enter presses the default button, OK, which copies "Carol" and the cleared check back into
    // the buffer.
    Type(VK_RETURN);
  };
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_STREQ(buffer.name, "Carol");
  EXPECT_EQ(buffer.keep, BF_UNCHECKED);

  NameDialog cancelled(nullptr);
  // The name is still empty here, so RequiredEdit would refuse to close; ending with IDCANCEL
  // shows that Esc does not ask it.
  cancelled.script = [&](NameDialog&) { Type(VK_ESCAPE); };
  EXPECT_EQ(cancelled.Execute(), IDCANCEL);
}

TEST_F(DialogTest, ModalDialogDisablesOnlyItsParentAndModelessDialogsStayOpen) {
  TWindow owner(nullptr, "Owner");
  TWindow bystander(nullptr, "Bystander");
  ASSERT_TRUE(owner.Create());
  ASSERT_TRUE(bystander.Create());
  owner.Show(SW_SHOW);
  bystander.Show(SW_SHOW);
  NameDialog dialog(&owner);
  dialog.script = [&](NameDialog& d) {
    EXPECT_FALSE(owner.IsWindowEnabled());
    EXPECT_TRUE(bystander.IsWindowEnabled());
    // Destroy ends the loop with 7 although the name is empty, so it does not depend on CanClose
    // either.
    d.Destroy(7);
  };
  EXPECT_EQ(dialog.Execute(), 7);
  EXPECT_TRUE(owner.IsWindowEnabled());

  NameDialog modeless(&owner);
  ASSERT_TRUE(modeless.Create());
  EXPECT_TRUE(modeless.setupSawControls);
  EXPECT_TRUE(owner.IsWindowEnabled());
  // CmOk asks the controls first; with an empty name the dialog would stay open and the next check
  // would fail.
  modeless.Name->SetText("x");
  modeless.CmOk();
  EXPECT_FALSE(modeless.IsWindow());
  // No template is registered here under 31199, so Execute reports -1 instead of running a loop.
  TDialog missing(nullptr, 31199);
  EXPECT_EQ(missing.Execute(), -1);
}

}  // namespace
