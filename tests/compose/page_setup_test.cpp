// Page Setup: margin texts read and shown in inches, the range check and its message, the
// settings the dialog shows and stores, Cancel storing nothing but a font already chosen.
#include <gtest/gtest.h>

#include <string>

#include "compose/margin_edit.h"
#include "compose/page_setup_dlg.h"
#include "foundation/font_style.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/common_dialog_templates.h"
#include "platform/win/common_dialog_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_window.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/scripted_dialog.h"

namespace {

std::string ItemText(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

bool Checked(HWND dialog, int id) { return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Sets one choice and clears its neighbours, because BM_SETCHECK sent directly does not uncheck
// the rest of a group. The groups are 105 to 107 and 108 to 110: for 109 the loop runs from 108 to
// 110. The id must lie in one of them.
void Check(HWND dialog, int id) {
  for (int other = id < 108 ? 105 : 108, last = other + 2; other <= last; ++other)
    SendDlgItemMessage(dialog, other, BM_SETCHECK, other == id ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Reading and validity are separate. "1.255" reads as 125, since further decimals are dropped and
// not rounded; "1a" still reads as 100 but is invalid; empty text is a valid 0. The upper limit is
// inclusive: 10000 passes and 10001 does not.
TEST(MarginTextTest, ReadAndShown) {
  const struct {
    const char* text;
    unsigned hundredths;
    bool valid;
  } cases[] = {
      {"1", 100, true},     {"1.5", 150, true},    {".25", 25, true},       {"1.255", 125, true},
      {"100", 10000, true}, {"150", 15000, false}, {"100.01", 10001, false}, {"", 0, true},
      {"0.", 0, true},      {"99999", 9999900, false}, {"1a", 100, false},
  };
  MarginValidator validator;
  for (const auto& c : cases) {
    EXPECT_EQ(ReadMargin(c.text), c.hundredths) << c.text;
    EXPECT_EQ(validator.IsValid(c.text), c.valid) << c.text;
  }
  EXPECT_EQ(FormatMargin(75), "0.75");
  EXPECT_EQ(FormatMargin(150), "1.50");
  EXPECT_EQ(FormatMargin(10000), "100.00");
  EXPECT_EQ(FormatMargin(5), "0.05");
}

class PageSetupTest : public ::testing::Test {
 protected:
  PageSetupTest() {
    // Boxes and dialog actions are recorded outside the fixture, so leftovers of an earlier test
    // are cleared first.
    ResetMessageBoxes();
    ResetCommonDialogs();
  }
  ~PageSetupTest() override {
    // An action still queued means that a common dialog the test expected never opened.
    EXPECT_EQ(QueuedCommonDialogActions(), 0);
    ResetCommonDialogs();
  }
  IniFixture ini;
};

TEST_F(PageSetupTest, ShowsTheSettingsRefusesAnInvalidMarginAndStoresOnOk) {
  // Two settings are changed and the rest left at their defaults, so the dialog must show both
  // kinds: 150 as "1.50" at the top and the default 75 as "0.75" at the left.
  SetIntParam(Setting::PrintTopMargin, 150);
  SetIntParam(Setting::PrintFields, 2);
  std::string shown[4];
  bool fieldsShown = false, breaksShown = false;
  bool focusOnBottom = false;
  std::string afterLetter;
  Scripted<PageSetupDlg> dialog(nullptr);
  // Runs while the dialog is up. What it sees is copied into the locals above, as the controls no
  // longer exist when RunModal returns.
  dialog.script = [&](Scripted<PageSetupDlg>& s) {
    const HWND h = s.GetHandle();
    for (int i = 0; i < 4; ++i) shown[i] = ItemText(h, 101 + i);
    // The choice shown is the first id of the group plus the setting: 108 + 2 is 110. Storing goes
    // the other way, so 109 gives 1 and, in the other group, 107 gives 2.
    fieldsShown = Checked(h, 110) && !Checked(h, 108) && !Checked(h, 109);
    breaksShown = Checked(h, 105);
    // A typed letter must be swallowed by the edit. SetDlgItemText below bypasses that filter,
    // which leaves the range check on OK to catch a bad value.
    SendMessage(GetDlgItem(h, 101), WM_CHAR, 'x', 0);
    afterLetter = ItemText(h, 101);
    SetDlgItemText(h, 101, "1.5");
    // Reads as 15000 hundredths, over the limit of 10000, so the first OK shows the message, moves
    // the focus here and keeps the dialog open for the second.
    SetDlgItemText(h, 104, "150");
    Check(h, 109);
    Check(h, 107);
    QueueMessageBoxAnswer(IDOK);
    PressButton(h, IDOK);
    focusOnBottom = GetFocus() == GetDlgItem(h, 104);
    SetDlgItemText(h, 104, "100");
    PressButton(h, IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_EQ(shown[0], "0.75");
  EXPECT_EQ(shown[1], "1.50");
  EXPECT_TRUE(fieldsShown);
  EXPECT_TRUE(breaksShown);
  EXPECT_EQ(afterLetter, "0.75");
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Margin value is not in the range 0.00 to 100.00");
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_TRUE(focusOnBottom);
  EXPECT_EQ(GetIntParam(Setting::PrintLeftMargin), 150);
  EXPECT_EQ(GetIntParam(Setting::PrintTopMargin), 150);
  EXPECT_EQ(GetIntParam(Setting::PrintBottomMargin), 10000);
  EXPECT_EQ(GetIntParam(Setting::PrintFields), 1);
  EXPECT_EQ(GetIntParam(Setting::PrintPageBreaks), 2);
  // Flushed: the file holds them.
  char stored[16] = {};
  // Reads the file directly rather than through the settings, whose value in memory would be right
  // even if nothing had been written.
  GetPrivateProfileString("Print", "LeftMargin", "", stored, sizeof stored, ini.IniPath().c_str());
  EXPECT_STREQ(stored, "150");
}

TEST_F(PageSetupTest, CancelKeepsOnlyTheFontAlreadyChosen) {
  const std::string oldFont = GetStringParam(Setting::PrintFont);
  std::string caption;
  // Queued now and run when button 111 opens the font dialog. It writes to caption by reference,
  // which is still alive because RunModal returns within this test.
  QueueCommonDialogAction([&caption](HWND font) {
    char text[64] = {};
    GetWindowText(font, text, sizeof text);
    caption = text;
    // CB_GETLBTEXT is given no buffer size, so the buffer has room beyond the longest face name.
    char face[LF_FACESIZE + 64] = {};
    // Takes the first face in the list, so the test does not depend on a particular font being
    // installed.
    SendDlgItemMessage(font, kFaceCombo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(face));
    ChooseFontAction(face, 14, true, false)(font);
  });
  Scripted<PageSetupDlg> dialog(nullptr);
  dialog.script = [](Scripted<PageSetupDlg>& s) {
    SetDlgItemText(s.GetHandle(), 101, "2");
    PressButton(s.GetHandle(), 111);
    PressButton(s.GetHandle(), IDCANCEL);
  };
  EXPECT_EQ(dialog.RunModal(), IDCANCEL);
  EXPECT_EQ(caption, "Printer Font");
  // The 2 inches typed before Cancel would have been 200; the default stays.
  EXPECT_EQ(GetIntParam(Setting::PrintLeftMargin), 75);
  const FontStyle chosen(GetStringParam(Setting::PrintFont));
  EXPECT_NE(GetStringParam(Setting::PrintFont), oldFont);
  // The 14 points chosen are kept in tenths.
  EXPECT_EQ(chosen.GetSize(), 140);
  EXPECT_TRUE(chosen.IsBold());
}

}  // namespace
