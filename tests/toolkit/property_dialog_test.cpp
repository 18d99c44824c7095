// The property dialog: what the pages are asked when tabs change and at OK with lazily made
// pages, a refusing page that keeps its tab, the keyboard hook shared by open dialogs, and the
// keys that cross between the pages and the buttons.
#include "toolkit/property_dialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/framework/application.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_input.h"
#include "platform/win/win_window.h"
#include "tests/support/dialog_run.h"
#include "tests/support/scripted_dialog.h"
#include "tests/toolkit/property_fixture.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/property_keyboard.h"
#include "toolkit/property_tab.h"

namespace {

using Log = std::vector<std::string>;

// The log is declared first so that it outlives the dialog and can still take entries while that
// is torn down. The pages are made with new and handed to AddPage; the array only keeps pointers
// for the tests to look at.
struct ThreePages {
  Log log;
  Scripted<TPropertyDialog> dialog;
  RecordingPage* pages[3];

  explicit ThreePages(std::uint16_t style) : dialog(nullptr, kTestPropertyDialog, style) {
    for (int i = 0; i < 3; ++i) {
      pages[i] = new RecordingPage(i, log, i == 2 ? kTestPagePlain : kTestPageWithFields);
      dialog.AddPage(kTestTitleBase + i, pages[i]);
    }
  }
};

// -1 stands for no focus, which cannot be mistaken for one of the ids the tests expect.
int ControlId(HWND control) { return control ? GetDlgCtrlID(control) : -1; }

TEST(PropertyDialog, LazyPagesAreMadeWhenShownAndAPageNeverShownIsAskedButNotApplied) {
  ThreePages t(PropertyStyle::kLazyPages | PropertyStyle::kSeveralRows);
  t.dialog.script = [&](TPropertyDialog& d) {
    EXPECT_NE(t.pages[0]->GetHandle(), nullptr);
    EXPECT_EQ(t.pages[1]->GetHandle(), nullptr);
    t.log.push_back("--");
    d.SelectPage(1);
    // Leaving a lazy page destroys its window, so its values have to be applied first; that is why
    // the log has "ask 0" and "apply 0" before "setup 1".
    EXPECT_EQ(t.pages[0]->GetHandle(), nullptr);
    t.log.push_back("--");
    PressButton(d, IDOK);
  };
  EXPECT_EQ(t.dialog.Execute(), IDOK);
  // At OK all three pages are asked, but only page 1 has a window then: page 0 was applied when it
  // was left and page 2 was never made.
  EXPECT_EQ(t.log, (Log{"selected 0", "setup 0", "--", "ask 0", "apply 0", "setup 1", "selected 1", "--", "ask 0",
                        "ask 1", "ask 2", "apply 1"}));
}

TEST(PropertyDialog, PagesMadeAtOnceAreAllAppliedAtOkAndCancelAsksNothing) {
  ThreePages ok(0);
  ok.dialog.script = [](TPropertyDialog& d) { PressButton(d, IDOK); };
  EXPECT_EQ(ok.dialog.Execute(), IDOK);
  EXPECT_EQ(std::count(ok.log.begin(), ok.log.end(), "apply 2"), 1);
  EXPECT_EQ(std::count(ok.log.begin(), ok.log.end(), "setup 2"), 1);

  ThreePages cancel(0);
  cancel.dialog.script = [](TPropertyDialog& d) { PressButton(d, IDCANCEL); };
  EXPECT_EQ(cancel.dialog.Execute(), IDCANCEL);
  // rfind with position 0 matches only at the start, so npos means the entry is no "ask".
  for (const std::string& entry : cancel.log) EXPECT_EQ(entry.rfind("ask", 0), std::string::npos) << entry;
}

TEST(PropertyDialog, ANumberOutOfRangeKeepsItsTabAtOkAndWhenLeaving) {
  ThreePages t(PropertyStyle::kLazyPages | PropertyStyle::kSeveralRows);
  ResetMessageBoxes();
  t.dialog.script = [&](TPropertyDialog& d) {
    d.SelectPage(1);
    SetDlgItemText(*t.pages[1], 102, "16");
    QueueMessageBoxAnswer(IDOK);
    PressButton(d, IDOK);
    Settle();
    EXPECT_TRUE(d.IsRunning());
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), 1);
    EXPECT_EQ(ControlId(GetFocus()), 102);
    // The refused page change shows a box of its own, so it needs a second answer; Cancel then
    // closes without a third.
    QueueMessageBoxAnswer(IDOK);
    d.SelectPage(0);
    Settle();
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), 1);
    EXPECT_EQ(ControlId(GetFocus()), 102);
    PressButton(d, IDCANCEL);
  };
  EXPECT_EQ(t.dialog.Execute(), IDCANCEL);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Value is not in the range 0 to 15.");
}

TEST(PropertyDialog, OkAndCancelDoNothingWithTheNoCloseStyle) {
  ThreePages t(PropertyStyle::kNoOkCancel);
  t.dialog.script = [](TPropertyDialog& d) {
    PressButton(d, IDOK);
    PressButton(d, IDCANCEL);
    Settle();
    EXPECT_TRUE(d.IsRunning());
    // The qualified call goes straight to the base class version, which ends the dialog with 7
    // where the buttons do nothing.
    d.FDialog::Destroy(7);
  };
  EXPECT_EQ(t.dialog.Execute(), 7);
}

// The hook comes with the first Create, not with construction, and goes with the last of the two
// objects. Destroying the second window leaves it in place until the object is deleted too.
TEST(PropertyDialog, TwoOpenDialogsShareOneKeyboardHookRemovedAfterBoth) {
  Log log;
  auto first = std::make_unique<TPropertyDialog>(nullptr, kTestPropertyDialog);
  auto second = std::make_unique<TPropertyDialog>(nullptr, kTestPropertyDialog);
  first->AddPage(kTestTitleBase, new RecordingPage(0, log));
  second->AddPage(kTestTitleBase, new RecordingPage(1, log));
  EXPECT_FALSE(IsPropertyHookInstalled());
  ASSERT_TRUE(first->Create());
  ASSERT_TRUE(second->Create());
  EXPECT_TRUE(IsPropertyHookInstalled());
  first.reset();
  EXPECT_TRUE(IsPropertyHookInstalled());
  DestroyWindow(*second);
  EXPECT_TRUE(IsPropertyHookInstalled());
  second.reset();
  EXPECT_FALSE(IsPropertyHookInstalled());

  // Without pages the dialog drops its tab control and installs nothing.
  TPropertyDialog empty(nullptr, kTestPropertyDialog);
  ASSERT_TRUE(empty.Create());
  EXPECT_EQ(empty.GetTabControl(), nullptr);
  EXPECT_FALSE(IsPropertyHookInstalled());
}

// Forward the order is tabs, 101, 102, 103, OK; Shift+Tab walks the same path back and goes on
// from the tabs to control 20.
TEST(PropertyDialog, TabShiftTabCtrlPageKeysAndAltMnemonicsCrossPagesAndButtons) {
  TApplication app{"kolvi"};
  ThreePages t(PropertyStyle::kLazyPages | PropertyStyle::kSeveralRows);
  HWND tabs = nullptr;
  t.dialog.script = [&](TPropertyDialog& d) {
    tabs = *d.GetTabControl();
    Settle();
    EXPECT_EQ(GetFocus(), tabs);
    Type(VK_TAB);
    EXPECT_EQ(ControlId(GetFocus()), 101);  // the page's first control
    Type(VK_TAB);
    Type(VK_TAB);
    EXPECT_EQ(ControlId(GetFocus()), 103);  // its last one
    Type(VK_TAB);
    EXPECT_EQ(ControlId(GetFocus()), IDOK);
    Type(VK_TAB, KEY_SHIFT);
    EXPECT_EQ(ControlId(GetFocus()), 103);
    Type(VK_TAB, KEY_SHIFT);
    Type(VK_TAB, KEY_SHIFT);
    Type(VK_TAB, KEY_SHIFT);
    EXPECT_EQ(GetFocus(), tabs);  // from the page's first control back to the tabs
    Type(VK_TAB, KEY_SHIFT);
    EXPECT_EQ(ControlId(GetFocus()), 20);

    // Ctrl+PgDn from inside a page, wrapping at the end; Ctrl+PgUp back.
    Type(VK_TAB);
    Type(VK_TAB);
    EXPECT_EQ(ControlId(GetFocus()), 101);
    Type(VK_NEXT, KEY_CONTROL);
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), 1);
    // Two presses go from page 1 to 2 and round to 0; Ctrl+PgUp from 0 then wraps to 2.
    Type(VK_NEXT, KEY_CONTROL);
    Type(VK_NEXT, KEY_CONTROL);
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), 0);
    Type(VK_PRIOR, KEY_CONTROL);
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), 2);
    // Arrows on the tab control turn pages too.
    EXPECT_EQ(GetFocus(), tabs);
    Type(VK_LEFT);
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), 1);

    // Alt+letter: a page's own control, a tab label from inside a page, a tab label from a button.
    Type('O', KEY_ALT);
    EXPECT_EQ(ControlId(GetFocus()), 102);
    Type('A', KEY_ALT);
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), 0);
    // Alt+A left the focus on the tabs, so four steps pass 101, 102 and 103 and reach OK.
    Type(VK_TAB);
    Type(VK_TAB);
    Type(VK_TAB);
    Type(VK_TAB);
    EXPECT_EQ(ControlId(GetFocus()), IDOK);
    // With a button focused the dialog's own "&Cancel" comes before the tab "Page &C".
    Type('C', KEY_ALT);
  };
  // The result shows that Alt+C pressed Cancel; turning to the tab instead would have left the
  // dialog open.
  EXPECT_EQ(t.dialog.Execute(), IDCANCEL);
}

TEST(PropertyDialog, OnlyThePressOfPgUpOrPgDnWithCtrlTurnsAPage) {
  ThreePages t(PropertyStyle::kLazyPages);
  ASSERT_TRUE(t.dialog.Create());
  t.dialog.Show(SW_SHOW);
  TPropertyTab& tabs = *t.dialog.GetTabControl();
  tabs.SetFocus();
  BYTE saved[256];
  GetKeyboardState(saved);
  BYTE keys[256] = {};
  // All three keys read as held, so a hook that went by the key state instead of the key it is
  // called with would turn a page on the calls that must do nothing.
  keys[VK_CONTROL] = keys[VK_NEXT] = keys[VK_PRIOR] = 0x80;  // PgDn left down from before
  SetKeyboardState(keys);
  // Bit 31 marks a release and bit 30 a key that was down before; the low word is a repeat count
  // of 1. A plain 1 is thus a fresh press.
  constexpr LPARAM kRelease = static_cast<LPARAM>(0xC0000001u);
  PROPDLGKBDPROC(HC_ACTION, VK_PRIOR, kRelease);
  EXPECT_EQ(tabs.GetCurrent(), 0);
  PROPDLGKBDPROC(HC_ACTION, VK_PRIOR, 1);
  EXPECT_EQ(tabs.GetCurrent(), 2);
  PROPDLGKBDPROC(HC_ACTION, 'A', 1);
  EXPECT_EQ(tabs.GetCurrent(), 2);
  // The key state belongs to the thread, so later tests would otherwise still see Ctrl held.
  SetKeyboardState(saved);
  DestroyWindow(t.dialog);
}

TEST(PropertyDialog, AnAltMnemonicOfADialogButtonWorksFromInsideAPage) {
  TApplication app{"kolvi"};
  Log log;
  Scripted<TPropertyDialog> dialog(nullptr, kTestPropertyDialog, PropertyStyle::kLazyPages);
  // With this one page no tab label competes for C, so the letter can only mean the Cancel button.
  dialog.AddPage(kTestTitleBase, new RecordingPage(0, log));
  dialog.script = [&](TPropertyDialog&) {
    Settle();
    Type(VK_TAB);
    EXPECT_EQ(ControlId(GetFocus()), 101);
    Type('C', KEY_ALT);
  };
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

}  // namespace
