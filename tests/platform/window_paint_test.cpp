// Painting windows: what WM_PAINT draws is what the widget shows; update regions, erasing,
// client DCs, XOR feedback over child windows, ScrollWindow and the caret.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"
#include "tests/support/message_pump.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  RECT r{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

bool Dark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 384; }

// A 100 x 100 window painted green with a 40 x 40 child at (20, 20) painted blue; order lists
// the windows in the order they paint once both are made.
struct GreenWindowBlueChild {
  GreenWindowBlueChild() {
    windows.paint = [this](HWND hwnd, HDC dc, const PAINTSTRUCT&) {
      order.push_back(hwnd);
      Fill(dc, 0, 0, 200, 200, hwnd == child ? kBlue : kGreen);
    };
    top = windows.Top(0, 0, 100, 100);
    child = windows.Child(top, 20, 20, 40, 40);
    order.clear();
  }

  TestWindows windows;
  HWND top = nullptr;
  HWND child = nullptr;
  std::vector<HWND> order;
};

TEST(WindowPaint, WhatWmPaintDrawsIsWhatTheWidgetShows) {
  TestWindows w;
  w.paint = [](HWND, HDC dc, const PAINTSTRUCT&) {
    Fill(dc, 0, 0, 50, 20, kRed);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 5, 30, "Kolvi", 5);
  };
  HWND top = w.Top(10, 10, 120, 80);
  EXPECT_EQ(ShownPixel(top, 10, 10), kRed);
  EXPECT_EQ(ShownPixel(top, 49, 19), kRed);
  EXPECT_EQ(ShownPixel(top, 60, 10), GetSysColor(COLOR_WINDOW));  // erased with the class brush
  int width = 0, height = 0;
  std::vector<COLORREF> pixels = GrabClientPixels(top, &width, &height);
  EXPECT_EQ(width, 120);
  EXPECT_EQ(height, 80);
  int dark = 0;
  for (int y = 30; y < 50; ++y)
    for (int x = 5; x < 60; ++x) dark += Dark(pixels[static_cast<std::size_t>(y * width + x)]);
  EXPECT_GT(dark, 20);
}

TEST(WindowPaint, UpdateRegionsCollectAndClipOnePaint) {
  TestWindows w;
  std::vector<RECT> painted;
  bool green = false;
  w.paint = [&](HWND, HDC dc, const PAINTSTRUCT& ps) {
    painted.push_back(ps.rcPaint);
    if (green) Fill(dc, 0, 0, 200, 200, kGreen);  // clipped to the update region
  };
  HWND top = w.Top(0, 0, 100, 100);
  painted.clear();
  green = true;
  RECT a{10, 10, 20, 20}, b{30, 40, 35, 45};
  InvalidateRect(top, &a, FALSE);
  InvalidateRect(top, &b, FALSE);
  Pump();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].left, 10);
  EXPECT_EQ(painted[0].top, 10);
  EXPECT_EQ(painted[0].right, 35);
  EXPECT_EQ(painted[0].bottom, 45);
  EXPECT_EQ(ShownPixel(top, 15, 15), kGreen);
  EXPECT_EQ(ShownPixel(top, 25, 25), GetSysColor(COLOR_WINDOW));  // between the two rectangles

  // UpdateWindow paints at once; a validated area is not painted.
  painted.clear();
  InvalidateRect(top, nullptr, FALSE);
  ValidateRect(top, nullptr);
  UpdateWindow(top);
  EXPECT_TRUE(painted.empty());
  InvalidateRect(top, &a, FALSE);
  UpdateWindow(top);
  EXPECT_EQ(painted.size(), 1u);
}

TEST(WindowPaint, AWindowThatNeverErasesKeepsItsPixels) {
  TestWindows w;
  HWND keeps = nullptr;
  w.handle = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& result) {
    if (msg != WM_ERASEBKGND || hwnd != keeps) return false;
    result = 1;  // "erased": nothing drawn
    return true;
  };
  w.paint = [](HWND, HDC, const PAINTSTRUCT&) {};
  HWND top = w.Top(0, 0, 100, 60);
  keeps = w.Child(top, 0, 0, 50, 60);
  HWND erases = w.Child(top, 50, 0, 50, 60);
  for (HWND child : {keeps, erases}) {
    HDC dc = GetDC(child);
    Fill(dc, 0, 0, 50, 60, kRed);
    ReleaseDC(child, dc);
    InvalidateRect(child, nullptr, TRUE);
  }
  Pump();
  EXPECT_EQ(ShownPixel(keeps, 10, 10), kRed);
  EXPECT_EQ(ShownPixel(erases, 10, 10), GetSysColor(COLOR_WINDOW));
}

TEST(WindowPaint, ClientDcDrawsAtOnceAndParentsPaintBeforeChildren) {
  GreenWindowBlueChild w;
  InvalidateRect(w.top, nullptr, TRUE);  // no WS_CLIPCHILDREN: the child paints again after it
  Pump();
  EXPECT_EQ(w.order, (std::vector<HWND>{w.top, w.child}));
  EXPECT_EQ(ShownPixel(w.top, 30, 30), kBlue);
  EXPECT_EQ(ShownPixel(w.top, 10, 10), kGreen);

  HDC dc = GetDC(w.top);
  Fill(dc, 0, 0, 5, 5, kRed);
  ReleaseDC(w.top, dc);
  EXPECT_EQ(ShownPixel(w.top, 2, 2), kRed);  // outside WM_PAINT, no paint needed
}

TEST(WindowPaint, AChildThatPaintedAheadOfItsParentPaintsAgainAfterIt) {
  GreenWindowBlueChild w;
  InvalidateRect(w.top, nullptr, TRUE);
  UpdateWindow(w.child);  // as a list does when it takes the focus
  Pump();
  EXPECT_EQ(w.order, (std::vector<HWND>{w.child, w.top, w.child}));
  EXPECT_EQ(ShownPixel(w.top, 30, 30), kBlue);
}

TEST(WindowPaint, WindowsInsideAChildThatClipsItsChildrenPaintWhereItMovesOrShows) {
  TestWindows w;
  HWND inner = nullptr;
  w.paint = [&](HWND hwnd, HDC dc, const PAINTSTRUCT&) { Fill(dc, 0, 0, 200, 200, hwnd == inner ? kBlue : kGreen); };
  HWND top = w.Top(0, 0, 120, 100);
  HWND box = w.Child(top, 0, 0, 60, 60, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
  inner = w.Child(box, 10, 10, 20, 20);
  MoveWindow(box, 50, 30, 60, 60, TRUE);
  EXPECT_TRUE(PumpMessagesUntil([&] { return ShownPixel(top, 65, 45) == kBlue; }, 2000));
  ShowWindow(box, SW_HIDE);
  Pump();
  ShowWindow(box, SW_SHOW);
  EXPECT_TRUE(PumpMessagesUntil([&] { return ShownPixel(top, 65, 45) == kBlue; }, 2000));
}

TEST(WindowPaint, AMovedChildsBorderIsDrawnOnceWithItsPaintAndOverItsParent) {
  GreenWindowBlueChild w;
  HWND bordered = w.windows.Child(w.top, 50, 50, 30, 30, WS_CHILD | WS_VISIBLE | WS_BORDER);
  Pump();
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  ASSERT_EQ(ShownPixel(w.top, 50, 60), frame);
  for (int x : {60, 65, 70}) MoveWindow(bordered, x, 50, 30, 30, TRUE);
  // Nothing is drawn until the windows paint, then the parent paints where the child was and
  // the border comes after it.
  EXPECT_NE(ShownPixel(w.top, 70, 60), frame);
  Pump();
  EXPECT_EQ(ShownPixel(w.top, 50, 60), kGreen);
  EXPECT_EQ(ShownPixel(w.top, 70, 60), frame);
  EXPECT_EQ(ShownPixel(w.top, 99, 60), frame);
  EXPECT_EQ(ShownPixel(w.top, 80, 50), frame);
}

TEST(WindowPaint, XorTrackLineOverChildWindowsUndoesItself) {
  GreenWindowBlueChild w;
  HWND top = w.top, child = w.child;
  InvalidateRect(child, nullptr, TRUE);
  Pump();
  // Rows alternate white and black: the line inverts every other pixel row.
  const BYTE rows[16] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0};
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(pattern);
  auto track = [&] {
    HDC dc = GetDC(top);
    HBRUSH old = SelectObject(dc, brush);
    PatBlt(dc, 30, 0, 1, 100, PATINVERT);
    SelectObject(dc, old);
    ReleaseDC(top, dc);
  };
  track();
  int inverted = 0;
  for (int y = 0; y < 40; ++y) inverted += ShownPixel(child, 10, y) == RGB(255, 255, 0);
  EXPECT_EQ(inverted, 20);
  EXPECT_EQ(ShownPixel(top, 30, 0), RGB(255, 0, 255));  // over the parent itself
  EXPECT_EQ(ShownPixel(child, 9, 0), kBlue);
  track();
  for (int y = 0; y < 40; ++y) EXPECT_EQ(ShownPixel(child, 10, y), kBlue) << y;
  DeleteObject(brush);
  DeleteObject(pattern);
}

TEST(WindowPaint, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  TestWindows w;
  std::vector<RECT> painted;
  w.paint = [&](HWND, HDC dc, const PAINTSTRUCT& ps) {
    painted.push_back(ps.rcPaint);
    Fill(dc, 0, 0, 100, 10, kRed);
    Fill(dc, 0, 10, 100, 20, kGreen);
  };
  HWND top = w.Top(0, 0, 100, 80);
  painted.clear();
  ScrollWindow(top, 0, -10, nullptr, nullptr);
  EXPECT_EQ(ShownPixel(top, 5, 5), kGreen);  // moved up before any painting
  EXPECT_EQ(ShownPixel(top, 5, 15), GetSysColor(COLOR_WINDOW));
  Pump();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].top, 70);
  EXPECT_EQ(painted[0].bottom, 80);
  EXPECT_EQ(painted[0].left, 0);
  EXPECT_EQ(painted[0].right, 100);

  // Sideways within a scroll rectangle: only that part moves.
  RECT part{0, 0, 50, 80};
  ScrollWindow(top, 20, 0, &part, &part);
  EXPECT_EQ(ShownPixel(top, 25, 5), kGreen);
  EXPECT_EQ(ShownPixel(top, 60, 5), kGreen);  // outside the scroll rectangle: not moved, not invalid
}

TEST(WindowPaint, CaretInvertsItsRectangleWhileShown) {
  TestWindows w;
  w.paint = [](HWND, HDC dc, const PAINTSTRUCT&) { Fill(dc, 0, 0, 100, 100, RGB(255, 255, 255)); };
  HWND top = w.Top(0, 0, 100, 100);
  ASSERT_TRUE(CreateCaret(top, nullptr, 2, 10));
  SetCaretPos(5, 5);
  EXPECT_EQ(ShownPixel(top, 5, 5), RGB(255, 255, 255));  // made hidden
  ShowCaret(top);
  EXPECT_EQ(ShownPixel(top, 5, 5), RGB(0, 0, 0));
  EXPECT_EQ(ShownPixel(top, 6, 14), RGB(0, 0, 0));
  EXPECT_EQ(ShownPixel(top, 7, 5), RGB(255, 255, 255));
  SetCaretPos(20, 20);
  EXPECT_EQ(ShownPixel(top, 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(ShownPixel(top, 20, 20), RGB(0, 0, 0));
  // Painting hides the caret and shows it again afterwards.
  InvalidateRect(top, nullptr, TRUE);
  Pump();
  EXPECT_EQ(ShownPixel(top, 20, 20), RGB(0, 0, 0));
  HideCaret(top);
  EXPECT_EQ(ShownPixel(top, 20, 20), RGB(255, 255, 255));
  DestroyCaret();
}

}  // namespace
