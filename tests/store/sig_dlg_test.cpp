/*
 * Runs the Signatures dialog modally and works it from a script through its control ids, then
 * checks the stored table and the default signature once RunModal has returned. The script runs
 * inside RunModal, so it must end by pressing a button that closes the dialog. Name dialogs opened
 * on the way have loops of their own and are worked by steps posted beforehand. Answers to message
 * boxes are likewise queued before the press that raises the box.
 */
#include "store/sig_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <functional>

#include "foundation/resource_string.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_input.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_position.h"
#include "platform/win/win_window.h"
#include "store/def_group_props.h"
#include "store/signature_table.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/scripted_dialog.h"

namespace {

// SendMessage returns only after the command is handled. For a button that opens a modal dialog,
// that is after the dialog has closed.
void Press(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Text beyond 3999 characters is cut, since the buffer also holds the terminator.
std::string Text(HWND dialog, int id) {
  char text[4000] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> Items(HWND dialog, int id) {
  std::vector<std::string> items;
  const auto n = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // LB_GETTEXT is given no buffer size, so items must stay under 200 characters.
    char text[200] = {};
    SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

std::string Selected(HWND dialog, int id) {
  const auto i = SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
  if (i < 0) return "<none>";
  char text[200] = {};
  SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
  return text;
}

void SelectName(HWND dialog, const std::string& name) {
  // A start index of -1 searches the whole list, and the match ignores case. A name that is not
  // found gives -1, which clears the selection.
  const auto i = SendDlgItemMessage(dialog, 101, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
  SendDlgItemMessage(dialog, 101, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  // LB_SETCURSEL sends no notification, so the change is reported by hand, as a user's click would
  // do. Without it the dialog would not learn of the new selection.
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, 101)));
}

// The Signatures dialog with steps that run inside the name dialogs' own loops: each posted step
// acts on the dialog that is active when it arrives.
class TestSigDlg : public Scripted<SigDlg> {
 public:
  using Scripted<SigDlg>::Scripted;
  // Steps wait here in the order they were queued, one for each posted kNestedStep.
  std::deque<std::function<void(HWND)>> nested;

  // Queues a step for the next dialog that opens, then presses the button that opens it.
  void PressOpening(int id, std::function<void(HWND)> step) {
    nested.push_back(std::move(step));
    // Posting has to come before the press, which does not return until the opened dialog closes.
    // The message waits in the queue and that dialog's loop delivers it.
    PostMessage(kNestedStep);
    Press(*this, id);
  }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == kNestedStep) {
      // The step leaves the queue before it runs, so a step that opens a further dialog finds its
      // own follower at the front.
      auto step = std::move(nested.front());
      nested.pop_front();
      step(GetActiveWindow());
      return 0;
    }
    return Scripted<SigDlg>::WindowProc(msg, wParam, lParam);
  }

 private:
  // This class takes the message before its bases see it, so the value must not be one they need.
  static constexpr UINT kNestedStep = WM_USER + 0x7E00;
};

// Types the name and presses OK; with a refusal expected, answers the box and cancels.
std::function<void(HWND)> EnterName(const std::string& name, bool refused = false) {
  // Both values are captured by copy because the step runs after EnterName has returned.
  return [name, refused](HWND dialog) {
    // The rename dialog's edit is 102, the add dialog's 101.
    SetDlgItemText(dialog, GetDlgItem(dialog, 102) ? 102 : 101, name.c_str());
    // The box opens within the OK press, so its answer is queued first. A refused name leaves the
    // dialog open, and Cancel is then needed to end its loop.
    if (refused) QueueMessageBoxAnswer(IDOK);
    Press(dialog, IDOK);
    if (refused) Press(dialog, IDCANCEL);
  };
}

class SigDlgTest : public testing::Test {
 protected:
  void SetUp() override { ResetMessageBoxes(); }
  void TearDown() override { ResetMessageBoxes(); }
  // Tests call this before they make the dialog, so that it starts from stored signatures.
  void Save(std::initializer_list<std::pair<const char*, const char*>> signatures) {
    SignatureTable table;
    for (const auto& [name, text] : signatures) table.Add(Signature(name, text, ""));
    table.Save();
  }
  std::string SigDat() const { return ini.Dir().File("SIG.DAT"); }
  IniFixture ini;
};

TEST_F(SigDlgTest, WithoutSignaturesOnlyAddAndTheDialogButtonsWork) {
  TestSigDlg dialog(nullptr);
  dialog.script = [](Scripted<SigDlg>& s) {
    // The cast holds because the script is run by the TestSigDlg it was set on.
    auto& d = static_cast<TestSigDlg&>(s);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 102));
    for (int id : {102, IDOK, IDCANCEL, 20}) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, id))) << id;
    for (int id : {101, 103, 104, 106, 107, 108, 109, 110, 111, 112}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, id))) << id;
    EXPECT_EQ(Items(d, 113), std::vector<std::string>{"[None]"});
    EXPECT_EQ(Selected(d, 113), "[None]");
    // Added and then cancelled: nothing is saved.
    d.PressOpening(102, EnterName("Home"));
    EXPECT_EQ(Items(d, 101), std::vector<std::string>{"Home"});
    EXPECT_EQ(Text(d, 104), "Settings for Home");
    Press(d, IDCANCEL);
  };
  EXPECT_EQ(dialog.RunModal(), IDCANCEL);
  EXPECT_FALSE(PathExists(SigDat()));
}

TEST_F(SigDlgTest, AddRenameAndEditAreSavedWithTheDefaultOnOk) {
  Save({{"Work", "work text\r\n"}});
  TestSigDlg dialog(nullptr);
  dialog.script = [](Scripted<SigDlg>& s) {
    auto& d = static_cast<TestSigDlg&>(s);
    EXPECT_EQ(Selected(d, 101), "Work");
    EXPECT_EQ(Text(d, 109), "work text\r\n");
    // "WORK" differs from the stored "Work" only in case, which is enough to be refused as a
    // duplicate.
    d.PressOpening(102, EnterName("WORK", true));
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, "Name \"WORK\" already exists.  Choose a different name.");
    d.PressOpening(102, EnterName("Home"));
    EXPECT_EQ(Selected(d, 101), "Home");
    SetDlgItemText(d, 109, "home text\r\n");
    // The text typed for Home must survive the switch to another signature, as no separate save is
    // pressed. The table read back below checks it.
    SelectName(d, "Work");
    d.PressOpening(107, EnterName("Office"));
    EXPECT_EQ(Items(d, 101), (std::vector<std::string>{"Home", "Office"}));
    EXPECT_EQ(Items(d, 113), (std::vector<std::string>{"[None]", "Home", "Office"}));
    // Index 2 is "Office", as "[None]" takes index 0. No notification is sent, so OK has to pick
    // up the selection itself.
    SendDlgItemMessage(d, 113, LB_SETCURSEL, 2, 0);
    Press(d, IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_EQ(DefGroupProps::GetDefaultSignature(), "Office");
  SignatureTable table;
  int state = 0;
  ASSERT_NE(table.Find("Home"), nullptr);
  EXPECT_EQ(table.Find("Home")->GetText(state), "home text\r\n");
  ASSERT_NE(table.Find("Office"), nullptr);
  EXPECT_EQ(table.Find("Office")->GetText(state), "work text\r\n");
  EXPECT_EQ(table.Find("Work"), nullptr);
}

TEST_F(SigDlgTest, DeletingTheDefaultSelectsNone) {
  Save({{"A", "a\r\n"}, {"B", "b\r\n"}});
  DefGroupProps::SetDefaultSignature("B");
  TestSigDlg dialog(nullptr);
  dialog.script = [](Scripted<SigDlg>& s) {
    auto& d = static_cast<TestSigDlg&>(s);
    EXPECT_EQ(Selected(d, 113), "B");
    SelectName(d, "B");
    Press(d, 103);
    EXPECT_EQ(Items(d, 101), std::vector<std::string>{"A"});
    EXPECT_EQ(Selected(d, 101), "A");
    EXPECT_EQ(Selected(d, 113), "[None]");
    Press(d, IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  // Choosing "[None]" is stored as an empty name, not as its label.
  EXPECT_EQ(DefGroupProps::GetDefaultSignature(), "");
}

TEST_F(SigDlgTest, BodyFilesSetTheTextMode) {
  Save({{"A", "a\r\n"}});
  const std::string readOnly = ini.Dir().File("ro.txt");
  WriteWholeFile(readOnly, "read only text\r\n");
  ::chmod(readOnly.c_str(), 0444);
  TestSigDlg dialog(nullptr);
  dialog.script = [&](Scripted<SigDlg>& s) {
    auto& d = static_cast<TestSigDlg&>(s);
    // Setting the path is enough: the file's text and state are expected at once, with no button
    // pressed.
    SetDlgItemText(d, 106, readOnly.c_str());
    EXPECT_EQ(Text(d, 111), ResourceString(4590));
    EXPECT_EQ(Text(d, 109), "read only text\r\n");
    EXPECT_TRUE(GetWindowLong(GetDlgItem(d, 109), GWL_STYLE) & ES_READONLY);
    SetDlgItemText(d, 106, ini.Dir().File("missing.txt").c_str());
    // A missing file disables the edit, while a read-only one sets its ES_READONLY style.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, 109)));
    // A file that does not exist is refused and the dialog stays open.
    QueueMessageBoxAnswer(IDOK);
    Press(d, IDOK);
    EXPECT_TRUE(d.IsRunning());
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_NE(ShownMessageBoxes()[0].text.find("is invalid."), std::string::npos);
    Press(d, IDCANCEL);
  };
  EXPECT_EQ(dialog.RunModal(), IDCANCEL);
}

}  // namespace
