// The list's mouse: clicks with the selection rule, sweeps in both modes, clicks outside the
// rows, double clicks and the right button.
#include <gtest/gtest.h>

#include "tests/toolkit/list_fixture.h"

namespace {

TEST(ListBrowserMouse, ClicksFollowTheSelectionRule) {
  ListFixture f(100);
  auto click = [&](long row, WPARAM keys) {
    f.MouseOnRow(WM_LBUTTONDOWN, row, keys | MK_LBUTTON);
    f.MouseOnRow(WM_LBUTTONUP, row, keys);
  };
  click(5, 0);
  EXPECT_EQ(f.Selected(), std::set<long>{5});
  click(8, MK_CONTROL);
  EXPECT_EQ(f.Selected(), (std::set<long>{5, 8}));
  click(12, MK_SHIFT);  // from the anchor 8
  EXPECT_EQ(f.Selected(), RowsFrom(8, 12));
  click(10, MK_CONTROL);
  EXPECT_EQ(f.Selected(), (std::set<long>{8, 9, 11, 12}));
  EXPECT_EQ(f.model.focus, 10);
  EXPECT_EQ(f.model.anchor, 10);
  ASSERT_FALSE(f.model.notices.empty());
  EXPECT_EQ(f.model.notices.back(), (ListNotice{kListPress, 10}));
  EXPECT_EQ(GetCapture(), nullptr);
}

struct SweepCase {
  long anchor, first, next;
  std::set<long> selectMode;    // rows selected afterwards, starting from a plain press
  std::set<long> deselectMode;  // rows left unselected, starting from all selected and a Ctrl press
};

TEST(ListBrowserMouse, SweepsTouchOnlyTheRowsBetween) {
  const SweepCase cases[] = {
      {10, 10, 5, RowsFrom(5, 10), RowsFrom(5, 10)},     // grow upward
      {10, 5, 8, RowsFrom(8, 10), RowsFrom(5, 10)},      // shrink toward the anchor from above
      {10, 5, 14, RowsFrom(10, 14), RowsFrom(5, 14)},    // cross below the anchor
      {10, 15, 6, RowsFrom(6, 10), RowsFrom(6, 15)},     // cross above the anchor
      {10, 15, 12, RowsFrom(10, 12), RowsFrom(10, 15)},  // shrink from below
      {10, 12, 15, RowsFrom(10, 15), RowsFrom(10, 15)},  // grow downward
  };
  for (const SweepCase& c : cases) {
    for (bool deselect : {false, true}) {
      ListFixture f(30);
      SCOPED_TRACE(testing::Message() << c.anchor << " " << c.first << " " << c.next << (deselect ? " deselect" : ""));
      if (deselect) f.list->SendMessage(WM_COMMAND, CM_LIST_SELECT_ALL, 0);
      f.MouseOnRow(WM_LBUTTONDOWN, c.anchor, MK_LBUTTON | (deselect ? MK_CONTROL : 0));
      f.MouseOnRow(WM_MOUSEMOVE, c.first, MK_LBUTTON);
      f.MouseOnRow(WM_MOUSEMOVE, c.next, MK_LBUTTON);
      f.MouseOnRow(WM_LBUTTONUP, c.next);
      EXPECT_EQ(f.model.focus, c.next);
      if (deselect) {
        std::set<long> expected = RowsFrom(0, 29);
        for (long r : c.deselectMode) expected.erase(r);
        EXPECT_EQ(f.Selected(), expected);
      } else {
        EXPECT_EQ(f.Selected(), c.selectMode);
      }
    }
  }
}

TEST(ListBrowserMouse, BelowTheLastRowOnlyTheFocusMovesToTheParent) {
  ListFixture f(5);
  f.Key(VK_DOWN);
  f.Key(VK_DOWN);
  ::SetFocus(nullptr);
  f.Pump();
  f.MouseOnRow(WM_LBUTTONDOWN, 8, MK_LBUTTON);
  f.MouseOnRow(WM_LBUTTONUP, 8);
  EXPECT_EQ(GetFocus(), f.list->GetHandle());  // through the host, which passes it on
  EXPECT_EQ(f.model.focus, 2);
  EXPECT_EQ(f.Selected(), std::set<long>{2});
  EXPECT_EQ(GetCapture(), nullptr);

  f.MouseOnRow(WM_LBUTTONDBLCLK, 8, MK_LBUTTON);
  f.MouseOnRow(WM_LBUTTONDBLCLK, 3, MK_LBUTTON);
  EXPECT_EQ(f.model.notices, (std::vector<ListNotice>{{kListDoubleClick, 5}, {kListDoubleClick, 3}}));
}

TEST(ListBrowserMouse, TheRightButtonSelectsAndAsksForTheContextAction) {
  ListFixture f(40);
  f.MouseOnRow(WM_RBUTTONDOWN, 7, MK_RBUTTON);
  EXPECT_EQ(f.Selected(), std::set<long>{7});
  f.MouseOnRow(WM_RBUTTONUP, 7);
  f.MouseOnRow(WM_RBUTTONDBLCLK, 7, MK_RBUTTON);
  EXPECT_EQ(f.model.notices, (std::vector<ListNotice>{{kListRightClick, 7}, {kListRightDoubleClick, 7}}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(ListBrowserMouse, ARowModelThatTakesThePressStopsTheSweep) {
  ListFixture f(40);
  f.model.takePresses = true;
  f.MouseOnRow(WM_LBUTTONDOWN, 4, MK_LBUTTON);
  EXPECT_EQ(GetCapture(), nullptr);
  f.MouseOnRow(WM_MOUSEMOVE, 9, MK_LBUTTON);
  EXPECT_EQ(f.Selected(), std::set<long>{4});
  // The double click that follows a taken press is a press again.
  f.MouseOnRow(WM_LBUTTONDBLCLK, 6, MK_LBUTTON);
  EXPECT_EQ(f.Selected(), std::set<long>{6});
  EXPECT_EQ(f.model.notices.back(), (ListNotice{kListPress, 6}));
}

}  // namespace

namespace {

TEST(ListBrowserMouse, SweepingOutOfTheWindowScrollsRowByRow) {
  ListFixture f(30);
  f.list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100), 0);
  ASSERT_EQ(f.model.top, 10);
  f.MouseOnRow(WM_LBUTTONDOWN, 14, MK_LBUTTON);
  f.Mouse(WM_MOUSEMOVE, 20, -5, MK_LBUTTON);  // runs until the first row
  EXPECT_EQ(f.model.top, 0);
  EXPECT_EQ(f.model.focus, 0);
  EXPECT_EQ(f.Selected(), RowsFrom(0, 14));
  f.Mouse(WM_MOUSEMOVE, 20, 20 * kRowHeight + 3, MK_LBUTTON);  // below: down to the last row
  EXPECT_EQ(f.model.focus, 29);
  EXPECT_EQ(f.model.top, 10);
  EXPECT_EQ(f.Selected(), RowsFrom(14, 29));
  f.Mouse(WM_LBUTTONUP, 20, 20 * kRowHeight + 3);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
