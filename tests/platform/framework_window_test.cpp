// The framework's windows over the window layer: Paint gets a paint DC of the update region,
// the background colour decides erasing, and the window's cursor shows in its client area.
#include <gtest/gtest.h>

#include "platform/framework/dc.h"
#include "platform/framework/window.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"

namespace {

// Fills its window with one colour and records its paints. With drawing switched off, a pixel can
// change only through background erasing.
class Painted : public TWindow {
 public:
  Painted(TWindow* parent, COLORREF fill) : TWindow(parent, "Painted"), fill_(fill) {}
  int paints = 0;
  TRect lastRect;
  bool drawing = true;
  void Paint(TDC& dc, bool, TRect& rect) override {
    ++paints;
    lastRect = rect;
    // Larger than the windows used here; the paint DC clips it to the update region.
    if (drawing) dc.FillRect(TRect(0, 0, 1000, 1000), TBrush(fill_));
  }

 private:
  COLORREF fill_;
};

TEST(FrameworkWindow, PaintDrawsTheUpdateRegionAndTheBackgroundColourDecidesErasing) {
  Painted top(nullptr, RGB(0, 255, 0));
  top.Attr.Style = WS_POPUP | WS_VISIBLE;
  top.Attr.X = 0;
  top.Attr.Y = 0;
  top.Attr.W = 100;
  top.Attr.H = 60;
  auto* keeps = new Painted(&top, RGB(0, 0, 255));
  keeps->MoveWindow(10, 10, 30, 30);
  // Creates the child too, which has no Create call of its own.
  ASSERT_TRUE(top.Create());
  Pump();
  EXPECT_EQ(ShownPixel(top, 5, 5), RGB(0, 255, 0));
  EXPECT_EQ(ShownPixel(*keeps, 5, 5), RGB(0, 0, 255));
  EXPECT_EQ(top.GetClientRect(), TRect(0, 0, 100, 60));

  // A transparent background means no erasing, so the blue of the first paint must survive an
  // invalidation after which Paint draws nothing.
  keeps->SetBkgndColor(TColor::Transparent);
  keeps->drawing = false;
  top.drawing = false;
  keeps->InvalidateRect(TRect(0, 0, 5, 5));
  Pump();
  EXPECT_EQ(keeps->lastRect, TRect(0, 0, 5, 5));
  EXPECT_EQ(ShownPixel(*keeps, 2, 2), RGB(0, 0, 255));  // never erased
  // Point (2, 2) lies outside the child at (10, 10) and Paint draws nothing, so red can come only
  // from erasing.
  top.SetBkgndColor(RGB(255, 0, 0));
  top.InvalidateRect(TRect(0, 0, 5, 5));
  Pump();
  EXPECT_EQ(ShownPixel(top, 2, 2), RGB(255, 0, 0));  // erased with its own colour
}

TEST(FrameworkWindow, TheWindowsCursorShowsOverItsClientArea) {
  TWindow top(nullptr, "Cursor");
  top.Attr.Style = WS_POPUP | WS_VISIBLE;
  top.Attr.W = 50;
  top.Attr.H = 50;
  ASSERT_TRUE(top.Create());
  Pump();
  ASSERT_TRUE(top.SetCursor(nullptr, IDC_CROSS));
  // Sets the arrow first, so the cross seen afterwards must come from the mouse move over the
  // window.
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  SimulateMouse(top, WM_MOUSEMOVE, 10, 10);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_CROSS));
}

}  // namespace
