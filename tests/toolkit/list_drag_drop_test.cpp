// Dragging rows from one list onto another: the threshold, the targets asked under the cursor,
// the cursors, Ctrl for copying, a drop below the last row, and a drag cancelled by focus loss.
#include <gtest/gtest.h>

#include "tests/toolkit/list_fixture.h"

namespace {

HCURSOR DragCursor(WORD id) { return ::LoadCursor(nullptr, MAKEINTRESOURCE(id)); }

// A drag of row 0 (selected) started in the source list, already past the threshold.
struct DragFixture : ListFixture {
  DragFixture() : ListFixture(20, 20, true, 5) {
    MouseOnRow(WM_LBUTTONDOWN, 0, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 40, 30, MK_LBUTTON);
  }
  void MoveOverTarget(int x, int y, WPARAM keys = MK_LBUTTON) {
    const TPoint p = TargetPoint(x, y);
    Mouse(WM_MOUSEMOVE, p.x, p.y, keys);
  }
};

TEST(ListDragDrop, AMoveInsideTheThresholdIsNoDragAndTheReleaseSelects) {
  ListFixture f(20, 20, true);
  f.Key(VK_DOWN, false, true);  // rows 0 and 1
  f.MouseOnRow(WM_LBUTTONDOWN, 1, MK_LBUTTON);
  EXPECT_EQ(f.Selected(), (std::set<long>{0, 1}));  // the release decides
  ASSERT_NE(DragCursor(20486), nullptr);
  EXPECT_EQ(GetCursor(), DragCursor(20486));  // several rows, move
  // Row height 16: the square reaches 8 pixels from the press (right and bottom exclusive).
  f.Mouse(WM_MOUSEMOVE, 20 + 7, 24 - 8, MK_LBUTTON);
  f.Mouse(WM_MOUSEMOVE, 20 - 8, 24 + 7, MK_LBUTTON);
  EXPECT_FALSE(f.list->IsDragging());
  f.MouseOnRow(WM_LBUTTONUP, 1);
  EXPECT_EQ(f.Selected(), std::set<long>{1});
  EXPECT_EQ(CountedDragInfo::live, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(ListDragDrop, TargetsUnderTheCursorAreAskedAndTheCursorFollowsTheirAnswer) {
  DragFixture f;
  ASSERT_TRUE(f.list->IsDragging());
  EXPECT_EQ(CountedDragInfo::live, 1);
  EXPECT_TRUE(f.targetModel.canDropRows.empty());  // the first move asks nobody
  EXPECT_EQ(GetCursor(), DragCursor(20485));

  f.MoveOverTarget(30, 2 * kRowHeight + 3);
  EXPECT_EQ(f.targetModel.canDropRows, std::vector<long>{2});
  EXPECT_FALSE(f.list->IsDropAllowed());
  EXPECT_NE(DragCursor(20692), DragCursor(20485));
  EXPECT_EQ(GetCursor(), DragCursor(20692));

  f.targetModel.acceptDrops = true;
  f.MoveOverTarget(30, 200);  // below its last row
  EXPECT_EQ(f.targetModel.canDropRows.back(), 5);
  EXPECT_TRUE(f.list->IsDropAllowed());
  EXPECT_EQ(GetCursor(), DragCursor(20485));

  // Ctrl changes the mode and the cursor at once, asking nobody.
  f.Key(VK_CONTROL, true);
  EXPECT_TRUE(f.list->IsCopying());
  EXPECT_EQ(GetCursor(), DragCursor(20487));
  f.list->SendMessage(WM_KEYUP, VK_CONTROL, 0);
  EXPECT_EQ(GetCursor(), DragCursor(20485));
  EXPECT_EQ(f.targetModel.canDropRows.size(), 2u);

  f.Key(VK_CONTROL, true);
  const TPoint p = f.TargetPoint(30, 200);
  f.Mouse(WM_LBUTTONUP, p.x, p.y, MK_CONTROL);
  EXPECT_EQ(f.targetModel.dropRows, std::vector<long>{5});
  EXPECT_EQ(f.targetModel.lastCopy, 1);
  EXPECT_EQ(CountedDragInfo::live, 0);
  EXPECT_FALSE(f.list->IsDragging());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(f.Selected(), std::set<long>{0});
}

TEST(ListDragDrop, ADropIsSentEvenWhereEveryDragOverWasRefused) {
  DragFixture f;
  f.MoveOverTarget(30, 3);
  EXPECT_FALSE(f.list->IsDropAllowed());
  const TPoint p = f.TargetPoint(30, 3);
  f.Mouse(WM_LBUTTONUP, p.x, p.y);
  EXPECT_EQ(f.targetModel.dropRows, std::vector<long>{0});
  EXPECT_EQ(f.targetModel.lastCopy, 0);
}

TEST(ListDragDrop, LosingTheFocusCancelsTheDrag) {
  DragFixture f;
  f.MoveOverTarget(30, 3);
  f.target->SetFocus();
  f.Pump();
  EXPECT_FALSE(f.list->IsDragging());
  EXPECT_EQ(CountedDragInfo::live, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  const TPoint p = f.TargetPoint(30, 3);
  f.Mouse(WM_LBUTTONUP, p.x, p.y);
  EXPECT_TRUE(f.targetModel.dropRows.empty());
}

}  // namespace
