/*
 * Checks how done and total counts become one percentage over weighted stages, and how the dialog
 * treats its parent, its gauge and a Cancel click. The counting tests never create a window; they
 * read the percentages that WatchedProgress logs on their way to the real SetPercent. An update
 * also handles waiting messages, which is how a click posted from inside it can set the flag that
 * the working loop looks at.
 */
#include "toolkit/progress_dlg.h"

#include <gtest/gtest.h>

#include "platform/win/win_message_queue.h"
#include "platform/win/win_position.h"
#include "platform/win/win_window.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr DWORD kPurge = 20623 | 4565 << 16;

std::string Caption(HWND hwnd) {
  char text[100] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

// Counts the updates and can press Cancel from inside one, as a user would while it pumps.
class WatchedProgress : public ProgressDlg {
 public:
  using ProgressDlg::ProgressDlg;
  void SetPercent(int value) override {
    shown.push_back(value);
    // The click is posted before the base call because that call handles waiting messages, so the
    // flag is set by the time the update returns. cancelAt counts updates from 1; -1 never
    // matches.
    if (static_cast<int>(shown.size()) == cancelAt) PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    ProgressDlg::SetPercent(value);
  }
  std::vector<int> shown;
  int cancelAt = -1;
};

// A stage's weight is a percentage of what is still left. In the stage of 50, 3 of 4 gives 37.5,
// cut to 37; the next stage takes 100 percent of the other 50, so 1 of 2 gives 50 + 25 = 75.
TEST(ProgressDlg, StagesShareWhatTheEarlierStagesLeft) {
  WatchedProgress dialog(nullptr, kPurge, true);
  dialog.SetTotal(0);
  dialog.SetDone(0);  // a total of 0 counts as 1
  dialog.BeginStage(50);
  dialog.SetProgress(3, 4);
  dialog.BeginStage(100);
  dialog.SetProgress(1, 2);
  dialog.SetProgress(2, 2);
  EXPECT_EQ(dialog.shown, (std::vector<int>{0, 37, 75, 100}));
  EXPECT_EQ(dialog.GetPercent(), 100);

  WatchedProgress thirds(nullptr, kPurge, true);
  // 34 leaves 66, half of that is 33 and makes 67, and the last stage takes the remaining 33.
  for (std::uint16_t weight : {34, 50, 100}) {
    thirds.BeginStage(weight);
    thirds.SetProgress(1, 1);
  }
  EXPECT_EQ(thirds.shown, (std::vector<int>{34, 67, 100}));

  // A first stage of the whole 100 percent is not added to the base.
  WatchedProgress whole(nullptr, kPurge, true);
  whole.BeginStage(100);
  whole.SetProgress(1, 1);
  // The base is still 0 here, so 1 of 2 in a stage of 50 gives 25.
  whole.BeginStage(50);
  whole.SetTotal(2);
  whole.AddDone(1);
  EXPECT_EQ(whole.shown, (std::vector<int>{100, 25}));
}

TEST(ProgressDlg, LargeCountsDoNotWrap) {
  WatchedProgress dialog(nullptr, kPurge, true);
  dialog.SetTotal(2000000000);
  // 1000000000 * 100 does not fit in 32 bits, so a plain 32-bit product would spoil the
  // percentage.
  dialog.SetDone(1000000000);
  EXPECT_EQ(dialog.shown.back(), 50);
}

TEST(ProgressDlg, WithoutAGaugeItStillPumpsAndShowsNothing) {
  ProgressDlg dialog(nullptr, 20698, false);
  TWindow target(nullptr, "target");
  ASSERT_TRUE(target.Create());
  ASSERT_TRUE(dialog.Create());
  PostMessage(target, WM_NULL, 0, 0);
  dialog.SetProgress(1, 2);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the waiting messages were handled";
  EXPECT_EQ(dialog.GetPercent(), 0);
  dialog.Destroy(0);
}

TEST(ProgressDlg, DisablesItsParentAndCancelOnlySetsTheFlag) {
  TWindow parent(nullptr, "parent");
  parent.Attr.Style = WS_OVERLAPPEDWINDOW;
  ASSERT_TRUE(parent.Create());
  auto dialog = std::make_unique<WatchedProgress>(&parent, kPurge, true);
  dialog->cancelAt = 2;
  ASSERT_TRUE(dialog->Create());
  EXPECT_FALSE(IsWindowEnabled(parent));
  EXPECT_EQ(Caption(*dialog), "Kolvi");
  dialog->SetItemText(101, "Purging: alt.one");
  EXPECT_EQ(dialog->GetItemText(101), "Purging: alt.one");
  dialog->SetTotal(10);
  int steps = 0;
  while (!dialog->cancelled && steps < 10) dialog->SetDone(++steps);
  EXPECT_EQ(steps, 2) << "the loop saw the flag after the update that ran the click";
  EXPECT_TRUE(IsWindowVisible(*dialog)) << "Cancel does not close it";
  SendMessage(*dialog, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(*dialog)) << "nor does the system menu";
  dialog->Destroy(0);
  EXPECT_TRUE(IsWindowEnabled(parent));
  dialog.reset();
  EXPECT_TRUE(IsWindowEnabled(parent));
}

TEST(ProgressDlg, TheGaugeCoversItsPlace) {
  ProgressDlg dialog(nullptr, kPurge, true);
  ASSERT_TRUE(dialog.Create());
  const TWindow* gauge = dialog.ChildWithId(22);
  ASSERT_NE(gauge, nullptr);
  // Two windows carry the id 22: the one GetDlgItem finds marks the place, and the gauge is a
  // separate window laid over it.
  ASSERT_NE(gauge->GetHandle(), GetDlgItem(dialog, 22));
  const TRect place = GetDlgItemRect(dialog, 22);
  RECT shown{};
  GetWindowRect(gauge->GetHandle(), &shown);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  EXPECT_EQ(shown.left - origin.x, place.left);
  EXPECT_EQ(shown.right - shown.left, place.right - place.left);
  dialog.Destroy(0);
}

TEST(ProgressDlg, MinimizingHidesTheParentAndShowsThePercentInTheCaption) {
  TWindow parent(nullptr, "parent");
  // The parent starts visible, or the check that it was hidden would pass by itself.
  parent.Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  ASSERT_TRUE(parent.Create());
  ProgressDlg dialog(&parent, kPurge, true);
  ASSERT_TRUE(dialog.Create());
  dialog.SetProgress(1, 4);
  SendMessage(dialog, WM_SIZE, 1, 0);  // minimized
  EXPECT_FALSE(IsWindowVisible(parent));
  EXPECT_EQ(Caption(dialog), "Purging: 25%");
  SendMessage(dialog, WM_SIZE, 0, 0);  // restored
  EXPECT_TRUE(IsWindowVisible(parent));
  EXPECT_EQ(Caption(dialog), "Kolvi");
  dialog.Destroy(0);
}

}  // namespace
