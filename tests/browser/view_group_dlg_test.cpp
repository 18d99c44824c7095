// The empty-group question: the sample button names the sample size, the subscription button
// offers the opposite of the group's state, and each button leaves its answer.
#include <gtest/gtest.h>

#include <string>

#include "browser/view_group_dlg.h"
#include "platform/win/win_dialog.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/scripted_dialog.h"

namespace {

std::string ItemText(HWND dialog, int id) {
  // The buffer starts as zeros, so an item without text reads as an empty string; a text over 127
  // bytes would be cut.
  char text[128] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

TEST(ViewGroupDlg, ButtonsNameTheSampleAndTheOppositeSubscription) {
  IniFixture ini;
  for (bool subscribed : {false, true}) {
    Scripted<ViewGroupDlg> dialog(nullptr, 250, subscribed);
    std::string sample, subscription;
    // The script is set before RunModal, which returns only when the dialog ends. It copies the
    // texts out while the controls still exist.
    dialog.script = [&](Scripted<ViewGroupDlg>& s) {
      sample = ItemText(s.GetHandle(), 101);
      subscription = ItemText(s.GetHandle(), 103);
      // Something has to end the dialog, or RunModal would not return. Cancel is used because it
      // must leave kNothing as the result.
      PressButton(s.GetHandle(), IDCANCEL);
    };
    EXPECT_EQ(dialog.RunModal(), IDCANCEL);
    EXPECT_EQ(sample, "&Sample 250 Message Headers");
    EXPECT_EQ(subscription, subscribed ? "&Unsubscribe from Group" : "Su&bscribe to Group");
    EXPECT_EQ(dialog.GetResult(), ViewGroupDlg::kNothing);
  }
}

TEST(ViewGroupDlg, EachButtonLeavesItsAnswer) {
  IniFixture ini;
  const struct {
    int button;
    std::uint16_t result;
  } cases[] = {{101, ViewGroupDlg::kSample}, {102, ViewGroupDlg::kGetAll}, {103, ViewGroupDlg::kToggleSubscription}};
  // The three buttons end the dialog with the same IDOK, so only GetResult tells them apart.
  for (const auto& c : cases) {
    Scripted<ViewGroupDlg> dialog(nullptr, 10, false);
    // Capturing c by reference is enough, as the script runs inside RunModal in the same turn of
    // the loop.
    dialog.script = [&](Scripted<ViewGroupDlg>& s) { PressButton(s.GetHandle(), c.button); };
    EXPECT_EQ(dialog.RunModal(), IDOK) << c.button;
    EXPECT_EQ(dialog.GetResult(), c.result) << c.button;
  }
}

}  // namespace
