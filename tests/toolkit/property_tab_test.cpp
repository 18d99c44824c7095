// The tab control's layout: tab widths, rows on a narrow dialog with the selected row brought to
// the front, stretched rows, the scroll arrows of the one-row style, and stepping over pages.
#include "toolkit/property_tab.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_sys_params.h"
#include "tests/support/dialog_run.h"
#include "tests/toolkit/property_fixture.h"
#include "toolkit/property_keyboard.h"

namespace {

// Expected text width for the tab tests: DT_CALCRECT draws nothing and only grows r to the size of
// the text. Without DT_NOPREFIX, DrawText takes an ampersand as an underline mark, so "&" adds no
// width.
int BoldTextWidth(const char* text) {
  LOGFONT logFont{};
  TFont(ToFont(GetStockObject(ANSI_VAR_FONT))).GetObject(logFont);
  logFont.lfWeight = FW_BOLD;
  TFont bold(logFont);
  TScreenDC dc;
  dc.SelectObject(bold);
  TRect r(0, 0, 0, 0);
  dc.DrawText(text, -1, r, DT_CALCRECT | DT_SINGLELINE);
  dc.RestoreFont();
  return r.Width();
}

// A modeless property dialog with count pages whose tab control is given the width.
class TabLayout : public ::testing::Test {
 protected:
  // Declared before dialog, so it is destroyed after it; the pages keep a reference to this log.
  std::vector<std::string> log;
  std::unique_ptr<TPropertyDialog> dialog;

  // Pages without an entry in titles get kTestTitleBase + i. The string table has those titles for
  // i from 0 to 10, so at most eleven pages can do without their own. The tab control is fetched
  // and resized only after Create.
  TPropertyTab& Open(int count, std::uint16_t style, int width, const std::vector<UINT>& titles = {}) {
    dialog = std::make_unique<TPropertyDialog>(nullptr, kTestPropertyDialog, style);
    for (int i = 0; i < count; ++i)
      dialog->AddPage(i < static_cast<int>(titles.size()) ? titles[i] : kTestTitleBase + i,
                      new RecordingPage(i, log, kTestPagePlain));
    EXPECT_TRUE(dialog->Create());
    dialog->Show(SW_SHOW);
    TPropertyTab& tab = *dialog->GetTabControl();
    Resize(tab, width);
    return tab;
  }
  static void Resize(TPropertyTab& tab, int width) { tab.MoveWindow(0, 0, width, 300); }
  // row.last is inclusive: a row from 2 to 4 adds up three tabs.
  static int RowWidth(const TPropertyTab& tab, const TPropertyTab::Row& row) {
    int sum = 0;
    for (int i = row.first; i <= row.last; ++i) sum += tab.GetTabWidth(i);
    return sum;
  }
};

TEST_F(TabLayout, AShortLabelTakesTheMinimumWidthAndALongOneItsTextPlusSeven) {
  TPropertyTab& tab = Open(2, 0, 600, {kTestTitleBase, kTestLongTitle});
  EXPECT_EQ(tab.GetTabWidth(0), 64);
  EXPECT_EQ(tab.GetTabWidth(1), BoldTextWidth("A &much longer title for one tab") + 7);
  // The new minimum counts at once for the short tab, without a resize or a new dialog.
  tab.SetMinTabWidth(100);
  EXPECT_EQ(tab.GetTabWidth(0), 100);
  EXPECT_EQ(tab.GetRowCount(), 1);
}

TEST_F(TabLayout, ElevenPagesOnANarrowDialogFormRowsAndTheSelectedRowComesToTheFront) {
  TPropertyTab& tab = Open(11, PropertyStyle::kSeveralRows | PropertyStyle::kLazyPages, 200);
  const int rows = tab.GetRowCount();
  // Fatal when it fails, because the code below indexes the last row and needs at least one row
  // between front and back.
  ASSERT_GE(rows, 3);
  // Every entry in exactly one row, in order, and each row stretched to the full width.
  std::vector<TPropertyTab::Row> byPosition;
  for (int p = 0; p < rows; ++p) byPosition.push_back(tab.GetRowAt(p));
  EXPECT_EQ(byPosition[0].first, 0);
  for (const auto& row : byPosition) {
    EXPECT_LE(row.first, row.last);
    EXPECT_EQ(RowWidth(tab, row), 200);
  }
  // Position 0 is the row next to the pages, so its bottom edge is the height of all rows
  // together. The page area starts one pixel below.
  EXPECT_EQ(tab.GetTabRect(0).bottom, rows * tab.GetRowHeight());
  EXPECT_EQ(tab.GetPageRect().top, rows * tab.GetRowHeight() + 1);

  // Selecting a tab in the back row swaps that row with the front one and leaves those between in
  // place: with three rows, positions 0, 1, 2 then show the former rows 2, 1, 0.
  const TPropertyTab::Row back = byPosition[rows - 1];
  tab.SelectPage(back.last);
  EXPECT_EQ(tab.GetCurrent(), back.last);
  EXPECT_EQ(tab.GetRowAt(0).first, back.first);
  EXPECT_EQ(tab.GetRowAt(rows - 1).first, byPosition[0].first);
  for (int p = 1; p < rows - 1; ++p) EXPECT_EQ(tab.GetRowAt(p).first, byPosition[p].first);
  // The tab's row lies next to the pages now.
  EXPECT_EQ(tab.GetTabRect(back.last).bottom, rows * tab.GetRowHeight());

  // Wide enough for all: one row.
  Resize(tab, 2000);
  EXPECT_EQ(tab.GetRowCount(), 1);
  EXPECT_EQ(RowWidth(tab, tab.GetRowAt(0)), 2000);
}

TEST_F(TabLayout, OneRowScrollsWithArrowsThatGoWhenTheDialogIsWideEnough) {
  // Eight tabs of at least 64 pixels need 512, more than the 250 given here, so the arrows must
  // appear.
  TPropertyTab& tab = Open(8, 0, 250);
  EXPECT_TRUE(tab.IsRightArrowEnabled());
  EXPECT_FALSE(tab.IsLeftArrowEnabled());
  EXPECT_TRUE(tab.AreArrowsShown());
  EXPECT_EQ(tab.GetRowCount(), 1);

  // The arrows lie side by side at the right end, each cx wide. With cx = 16 the right one has its
  // middle at 242 and the left one at 226; arrowY is half an arrow's height above the bottom of
  // the row.
  const int cx = GetSystemMetrics(SM_CXHSCROLL);
  const int arrowY = tab.GetRowHeight() - GetSystemMetrics(SM_CYHSCROLL) / 2;
  SimulateClick(tab, 250 - cx / 2, arrowY);
  Settle();
  EXPECT_EQ(tab.GetFirstShown(), 1);
  EXPECT_TRUE(tab.IsLeftArrowEnabled());
  EXPECT_TRUE(tab.IsRightArrowEnabled());
  // A tab scrolled out on the left has an empty rectangle, yet it stays the current one: the
  // arrows move the view, not the selection.
  EXPECT_TRUE(tab.GetTabRect(0).IsEmpty());
  EXPECT_EQ(tab.GetCurrent(), 0);

  SimulateClick(tab, 250 - cx - cx / 2, arrowY);
  Settle();
  EXPECT_EQ(tab.GetFirstShown(), 0);
  EXPECT_FALSE(tab.IsLeftArrowEnabled());

  // Selecting a tab beyond the visible part scrolls it into view.
  tab.SelectPage(7);
  EXPECT_GT(tab.GetFirstShown(), 0);
  tab.SelectPage(0);
  EXPECT_EQ(tab.GetFirstShown(), 0);

  // 522 pixels hold eight tabs of the minimum width with 10 to spare.
  Resize(tab, 8 * 64 + 10);
  EXPECT_FALSE(tab.AreArrowsShown());
}

TEST_F(TabLayout, StepPageWrapsAndSkipsDisabledPages) {
  TPropertyTab& tab = Open(4, PropertyStyle::kSeveralRows, 600);
  // State 0 disables entry 2, which the cases below step over: from 1 forward to 3, and from 3
  // back to 1.
  tab.SetEntryState(2, 0);
  struct Case {
    int from, direction, to;
  } cases[] = {{3, +1, 0}, {1, +1, 3}, {0, -1, 3}, {3, -1, 1}};
  for (const Case& c : cases) {
    tab.SelectPage(c.from);
    tab.StepPage(c.direction);
    EXPECT_EQ(tab.GetCurrent(), c.to) << c.from << " " << c.direction;
  }
  // A disabled tab cannot be clicked; a single enabled page goes nowhere.
  const TRect disabled = tab.GetTabRect(2);
  // The last case left page 1 current, so a click without effect still finds 1 there.
  SimulateClick(tab, disabled.left + 5, disabled.top + 5);
  Settle();
  EXPECT_EQ(tab.GetCurrent(), 1);
  // Now 0, 2 and 3 are disabled and the search comes round to page 1 itself.
  tab.SetEntryState(0, 0);
  tab.SetEntryState(3, 0);
  tab.StepPage(+1);
  EXPECT_EQ(tab.GetCurrent(), 1);
}

TEST_F(TabLayout, ATwoLineLabelWrapsIntoAWiderTabUntilItTakesTwoLines) {
  TPropertyTab& tab = Open(2, PropertyStyle::kTwoLineLabels, 600, {kTestTitleBase, kTestLongTitle});
  // The exact widths depend on where the words break, so only bounds are checked: wider than the
  // minimum, but narrower than the label on one line.
  EXPECT_GE(tab.GetTabWidth(0), 64);
  EXPECT_GT(tab.GetTabWidth(1), 64);
  EXPECT_LT(tab.GetTabWidth(1), BoldTextWidth("A &much longer title for one tab") + 7);
}

// A doubled ampersand is a literal one and is skipped as a pair. In "&&&X" the first two form the
// pair and the third marks X; in "Trailing&" no character follows, so there is no key. Letter case
// does not matter.
TEST(PropertyMnemonics, TheFirstSingleAmpersandMarksTheKey) {
  struct Case {
    const char* text;
    char key;
    bool has;
  } cases[] = {{"&Colors", 'C', true},      {"&colors", 'C', true},        {"Col&ors", 'O', true},
               {"Save && &Quit", 'Q', true}, {"A&&B", 'B', false},          {"A&&B", 'A', false},
               {"&A and &B", 'B', false},    {"No mnemonic", 'N', false},   {"Trailing&", 'G', false},
               {"&&&X", 'X', true}};
  for (const Case& c : cases) EXPECT_EQ(HasMnemonic(c.text, c.key), c.has) << c.text << " " << c.key;
}

}  // namespace
