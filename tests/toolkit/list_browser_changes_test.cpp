// What the list repaints: one changed row only, only the rows a scroll uncovers, the selection
// when the focus comes and goes; and how a re-indexing of the rows moves focus, top and selection.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/big_array.h"
#include "platform/win/input_test_hook.h"
#include "tests/toolkit/list_fixture.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

COLORREF RowPixel(ListFixture& f, long row) { return ShownPixel(f.list->GetHandle(), 30, static_cast<int>(row - f.model.top) * kRowHeight + 8); }

TEST(ListBrowserChanges, AChangeOfOneRowRepaintsThatRowOnly) {
  ListFixture f(100);
  f.painter.colours = {{5, kRed}, {6, kRed}};
  f.list->ListChanged(&f.model, kListRowChanged, 5);
  f.Pump();
  EXPECT_EQ(f.painter.painted, std::vector<long>{5});
  EXPECT_EQ(RowPixel(f, 5), kRed);
  EXPECT_EQ(RowPixel(f, 6), ::GetSysColor(COLOR_WINDOW));  // changed too, but nobody said so

  // A move of the focus repaints the rows it left and entered.
  f.painter.painted.clear();
  f.Key(VK_DOWN, true);
  f.Pump();
  std::sort(f.painter.painted.begin(), f.painter.painted.end());
  EXPECT_EQ(f.painter.painted, (std::vector<long>{0, 1}));
}

TEST(ListBrowserChanges, AScrollByOneRowPaintsOnlyTheUncoveredRow) {
  ListFixture f(100);
  f.painter.colours = {{3, kBlue}, {20, kRed}};
  f.list->Invalidate(false);
  f.Pump();
  f.painter.painted.clear();
  f.list->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  f.Pump();
  EXPECT_EQ(f.painter.painted, std::vector<long>{20});
  EXPECT_EQ(RowPixel(f, 3), kBlue);  // moved up with the pixels
  EXPECT_EQ(RowPixel(f, 20), kRed);
  f.painter.painted.clear();
  f.list->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  f.Pump();
  EXPECT_EQ(f.painter.painted.size(), 19u);
}

TEST(ListBrowserChanges, TheSelectionShowsWithTheFocusOrAHighlightKeeper) {
  ListFixture f(30);
  f.Key(VK_DOWN, false, true);  // rows 0 and 1 selected
  f.Pump();
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(RowPixel(f, 0), highlight);
  {
    ListBrowserHighlightKeeper keeper(f.list);
    ::SetFocus(nullptr);
    f.Pump();
    EXPECT_EQ(RowPixel(f, 0), highlight);
  }
  f.list->RefreshSelection();
  f.Pump();
  EXPECT_EQ(RowPixel(f, 0), ::GetSysColor(COLOR_WINDOW));
  f.list->SetFocus();
  f.Pump();
  EXPECT_EQ(RowPixel(f, 1), highlight);
}

TEST(ListBrowserChanges, AReindexingThatRemovesTheFocusRowKeepsItsScreenLine) {
  ListFixture f(100);
  f.list->SetCurrentRow(60, false);  // top 43: the focus on screen line 17
  const long top = f.model.top;
  f.model.selection.Set(70);
  f.model.rows = 95;
  BigArray<long> map(100, MapRemoved{58, 5});  // rows 58..62 go
  const int changes = f.model.selectionChanges;
  f.list->ListChanged(&f.model, kListReindexed, reinterpret_cast<LPARAM>(&map));
  EXPECT_EQ(f.model.focus, 58);  // old row 63, the next kept one
  EXPECT_EQ(f.model.top, 58 - (60 - top));
  EXPECT_EQ(f.Selected(), (std::set<long>{58, 65}));
  EXPECT_EQ(f.model.selectionChanges, changes + 1);

  // Removing the rows at the end moves the focus to the last row; an unselected focus stays so.
  f.Key(VK_DOWN, true);
  f.model.rows = 10;
  BigArray<long> tail(95, MapRemoved{10, 85});
  f.list->ListChanged(&f.model, kListReindexed, reinterpret_cast<LPARAM>(&tail));
  EXPECT_EQ(f.model.focus, 9);
  EXPECT_EQ(f.model.top, 0);
  EXPECT_TRUE(f.Selected().empty());
}

}  // namespace

namespace {

TEST(ListBrowserChanges, ChangesBeforeTheWindowExistsOnlyReachTheRowModel) {
  IniFixture ini;
  RowModel model(50);
  RowPainter painter;
  ListBrowser list(nullptr, &model, &painter, false);
  BigArray<long> map(50, MapRemoved{0, 10});
  model.rows = 40;
  list.ListChanged(&model, kListReindexed, reinterpret_cast<LPARAM>(&map));
  list.ListChanged(&model, kListRowChanged, 3);
  list.SetCurrentRow(7, true);
  EXPECT_EQ(model.focus, 7);
  EXPECT_EQ(model.selectionChanges, 1);
}

}  // namespace
