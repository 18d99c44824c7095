// The list's keyboard: every key of its table with Ctrl, Shift and Scroll Lock on 1,000 rows,
// the selection rule, the scroll margin, the scroll bar, Select All and deselect all.
#include <gtest/gtest.h>

#include "platform/framework/command_enabler.h"
#include "platform/win/input_test_hook.h"
#include "tests/toolkit/list_fixture.h"

namespace {

// One key press and the state expected after it. The steps share one list, so each starts from the
// state the one before left, and their order matters.
struct KeyStep {
  const char* what;
  int vk;
  bool ctrl, shift, scrollLock;
  long focus, anchor, top;
  std::set<long> selected;
};

TEST(ListBrowserKeys, TheWholeKeyTableMovesFocusAnchorTopAndSelection) {
  ListFixture f(1000);  // 20 full rows, scroll margin 2
  ASSERT_EQ(f.list->GetFullRows(), 20);
  const KeyStep steps[] = {
      {"Down", VK_DOWN, false, false, false, 1, 1, 0, {1}},
      {"Page Down scrolls with the margin", VK_NEXT, false, false, false, 20, 20, 3, {20}},
      {"Shift+Down extends", VK_DOWN, false, true, false, 21, 20, 4, {20, 21}},
      {"Shift+Down again", VK_DOWN, false, true, false, 22, 20, 5, {20, 21, 22}},
      {"Ctrl+Down moves only the focus", VK_DOWN, true, false, false, 23, 20, 6, {20, 21, 22}},
      {"Ctrl+Space selects the focus row too", VK_SPACE, true, false, false, 23, 23, 6, {20, 21, 22, 23}},
      {"Ctrl+Up", VK_UP, true, false, false, 22, 23, 6, {20, 21, 22, 23}},
      {"Ctrl+Space toggles it off", VK_SPACE, true, false, false, 22, 22, 6, {20, 21, 23}},
      {"Ctrl+Down", VK_DOWN, true, false, false, 23, 22, 6, {20, 21, 23}},
      {"Ctrl+Down at the margin", VK_DOWN, true, false, false, 24, 22, 7, {20, 21, 23}},
      {"Ctrl+Shift+Space applies the anchor's state", VK_SPACE, true, true, false, 24, 22, 7, {20, 21}},
      {"Home goes to the top row", VK_HOME, false, false, false, 7, 7, 7, {7}},
      {"End goes to the last full row", VK_END, false, false, false, 26, 26, 7, {26}},
      {"Ctrl+End selects the last row", VK_END, true, false, false, 999, 999, 980, {999}},
      {"Page Up", VK_PRIOR, false, false, false, 980, 980, 978, {980}},
      {"Ctrl+Home", VK_HOME, true, false, false, 0, 0, 0, {0}},
      {"Up at the first row", VK_UP, false, false, false, 0, 0, 0, {0}},
      {"Left does nothing", VK_LEFT, false, false, false, 0, 0, 0, {0}},
      {"Right does nothing", VK_RIGHT, true, true, false, 0, 0, 0, {0}},
      {"Scroll Lock Down keeps the focus in view", VK_DOWN, false, false, true, 0, 0, 0, {0}},
      {"Page Down", VK_NEXT, false, false, false, 19, 19, 2, {19}},
      {"Scroll Lock Down scrolls", VK_DOWN, false, false, true, 19, 19, 3, {19}},
      {"Scroll Lock Page Down stops at the margin", VK_NEXT, false, false, true, 19, 19, 17, {19}},
      {"Scroll Lock Up", VK_UP, false, false, true, 19, 19, 16, {19}},
      {"Scroll Lock Page Up keeps the margin", VK_PRIOR, false, false, true, 19, 19, 2, {19}},
      {"Shift+Page Up selects from the anchor", VK_PRIOR, false, true, false, 0, 19, 0, RowsFrom(0, 19)},
      {"Shift+End", VK_END, false, true, false, 19, 19, 0, {19}},
  };
  for (const KeyStep& step : steps) {
    f.Key(step.vk, step.ctrl, step.shift, step.scrollLock);
    SCOPED_TRACE(step.what);
    EXPECT_EQ(f.model.focus, step.focus);
    EXPECT_EQ(f.model.anchor, step.anchor);
    EXPECT_EQ(f.model.top, step.top);
    EXPECT_EQ(f.Selected(), step.selected);
  }
}

TEST(ListBrowserKeys, EnterNotifiesOnlyForASelectedFocusRow) {
  ListFixture f(50);
  // Row 0 has the focus and is selected from the start, so Enter already counts without a key
  // before it.
  f.Key(VK_RETURN);
  ASSERT_EQ(f.model.notices.size(), 1u);
  EXPECT_EQ(f.model.notices[0], (ListNotice{kListEnter, 0}));
  f.Key(VK_DOWN, true);  // the focus row 1 is not selected
  f.Key(VK_RETURN);
  EXPECT_EQ(f.model.notices.size(), 1u);
}

// focus and anchor are set as they stand when the rule is applied, after the focus has moved. mode
// is what SelectRange() returns: 1 when it selected rows, 0 when it deselected them.
struct RuleCase {
  bool ctrl, shift;
  long focus, anchor;
  std::set<long> before;
  int mode;
  long anchorAfter;
  std::set<long> after;
};

TEST(ListBrowserKeys, SelectionRuleMatrix) {
  // With no key, only the focus row stays selected; with Ctrl it is toggled and the others stay.
  // Both move the anchor to it. Shift gives all rows from anchor to focus the anchor's state and
  // leaves the anchor alone, clearing the rest unless Ctrl is held too. With 4, 5 and 8 selected
  // and an unselected anchor 2, Ctrl+Shift at 5 clears 2 to 5 and keeps 8. The last case runs the
  // range upwards.
  const RuleCase cases[] = {
      {false, false, 5, 2, {2, 8}, 1, 5, {5}},
      {true, false, 5, 2, {2, 8}, 1, 5, {2, 5, 8}},
      {true, false, 8, 2, {2, 8}, 0, 8, {2}},
      {false, true, 5, 2, {2, 8}, 1, 2, {2, 3, 4, 5}},
      {false, true, 5, 2, {3, 8}, 0, 2, {}},
      {true, true, 5, 2, {2, 8}, 1, 2, {2, 3, 4, 5, 8}},
      {true, true, 5, 2, {4, 5, 8}, 0, 2, {8}},
      {false, true, 1, 4, {4}, 1, 4, {1, 2, 3, 4}},
  };
  ListFixture f(20);
  for (const RuleCase& c : cases) {
    // The state is written straight into the model and cleared first, so these cases do not depend
    // on each other.
    f.model.selection.ClearAll();
    for (long r : c.before) f.model.selection.Set(static_cast<std::uint32_t>(r));
    f.model.focus = c.focus;
    f.model.anchor = c.anchor;
    SCOPED_TRACE(testing::Message() << "ctrl " << c.ctrl << " shift " << c.shift << " focus " << c.focus);
    EXPECT_EQ(f.list->SelectRange(c.ctrl, c.shift), c.mode);
    EXPECT_EQ(f.model.anchor, c.anchorAfter);
    EXPECT_EQ(f.Selected(), c.after);
  }
}

TEST(ListBrowserKeys, TheMarginIsDroppedWhenItDoesNotFit) {
  struct Case {
    int fullRows;
    long focusWhenScrolled;  // the first focus row at which the top leaves 0
  };
  for (const Case c : {Case{4, 4}, Case{5, 3}, Case{20, 18}}) {
    ListFixture f(100, c.fullRows);
    SCOPED_TRACE(c.fullRows);
    while (f.model.top == 0 && f.model.focus < 99) f.Key(VK_DOWN);
    EXPECT_EQ(f.model.focus, c.focusWhenScrolled);
    EXPECT_EQ(f.model.top, 1);
  }
}

TEST(ListBrowserKeys, ScrollBarPositionInPercentAndThumbTracking) {
  ListFixture small(10);
  EXPECT_EQ(small.list->GetScrollPos(SB_VERT), 0);  // all rows fit
  small.list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100), 0);
  EXPECT_EQ(small.model.top, 0);

  ListFixture f(1000);
  f.list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50), 0);
  // The thumb position is a percentage of the greatest top, 1000 - 20 = 980, so 50 gives 490.
  EXPECT_EQ(f.model.top, 490);
  EXPECT_EQ(f.list->GetScrollPos(SB_VERT), 50);
  f.list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(f.model.top, 491);
  f.list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0), 0);
  EXPECT_EQ(f.model.top, 472);
  // A page is 19 rows, so the top went from 491 to 472, and 472 * 100 / 980 is 48 in integers.
  EXPECT_EQ(f.list->GetScrollPos(SB_VERT), 48);
  f.list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100), 0);
  EXPECT_EQ(f.model.top, 980);
  EXPECT_EQ(f.list->GetScrollPos(SB_VERT), 100);
  f.list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
  EXPECT_EQ(f.model.top, 980);
  f.list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
  EXPECT_EQ(f.model.top, 0);
  EXPECT_EQ(f.list->GetScrollPos(SB_VERT), 0);
  EXPECT_EQ(f.model.selectionChanges, 0);  // scrolling alone tells nobody
}

TEST(ListBrowserKeys, SelectAllDoesNotNotifyWhileDeselectAllDoes) {
  ListFixture f(300);
  f.Key(VK_NEXT);
  f.Key(VK_NEXT);
  const int before = f.model.selectionChanges;
  f.list->SendMessage(WM_COMMAND, CM_LIST_SELECT_ALL, 0);
  EXPECT_EQ(f.Selected(), RowsFrom(0, 299));
  EXPECT_EQ(f.model.selectionChanges, before);
  f.list->SendMessage(WM_COMMAND, CM_LIST_DESELECT_ALL, 0);
  // Two Page Downs took the focus from 0 to 19 and then to 38. Deselecting all still leaves the
  // focus row selected and makes it the anchor.
  EXPECT_EQ(f.Selected(), std::set<long>{38});
  EXPECT_EQ(f.model.anchor, 38);
  EXPECT_EQ(f.model.selectionChanges, before + 1);
}

TEST(ListBrowserKeys, AnEmptyListIgnoresEverything) {
  ListFixture f(0);
  for (int vk : {VK_DOWN, VK_NEXT, VK_END, VK_SPACE, VK_RETURN}) f.Key(vk);
  f.list->SendMessage(WM_COMMAND, CM_LIST_SELECT_ALL, 0);
  f.list->SendMessage(WM_COMMAND, CM_LIST_DESELECT_ALL, 0);
  f.MouseOnRow(WM_LBUTTONDOWN, 0);
  f.MouseOnRow(WM_LBUTTONUP, 0);
  EXPECT_EQ(f.model.focus, 0);
  EXPECT_EQ(f.model.top, 0);
  EXPECT_EQ(f.model.selectionChanges, 0);
  EXPECT_TRUE(f.model.notices.empty());
  // The focus stays 0 even without rows, so the current row has to be asked for here, where -1
  // means none.
  EXPECT_EQ(f.model.GetCurrent(), -1);
  EXPECT_EQ(f.model.CountSelected(), 0);
  TCommandEnabler ce(CM_LIST_SELECT_ALL);
  f.list->EvCommandEnable(ce);
  EXPECT_FALSE(ce.IsEnabled());
  f.list->Invalidate(false);
  f.Pump();
  // With no rows the painter is never called, so the background checked next has to come from the
  // list itself.
  EXPECT_TRUE(f.painter.painted.empty());
  EXPECT_EQ(ShownPixel(f.list->GetHandle(), 30, 30), ::GetSysColor(COLOR_WINDOW));
}

}  // namespace
