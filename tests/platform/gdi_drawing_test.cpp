// Lines, shapes, fills and bit transfers on memory DCs, checked pixel by pixel.
#include <gtest/gtest.h>

#include "platform/framework/dc.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_sys_params.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

// A colour bitmap in a memory DC, filled white.
class Canvas {
 public:
  explicit Canvas(int width = 32, int height = 32) : bitmap_(width, height, 1, 32) {
    dc_.SelectObject(bitmap_);
    dc_.FillRect(TRect(0, 0, width, height), TBrush(kWhite));
  }
  TMemoryDC& dc() { return dc_; }
  COLORREF At(int x, int y) const { return ::GetPixel(dc_, x, y); }
  // How many pixels of the rectangle have the colour.
  int Count(const TRect& r, COLORREF colour) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == colour;
    return n;
  }
  int Count(COLORREF colour) const { return Count(TRect(0, 0, 32, 32), colour); }
  const TBitmap& bitmap() const { return bitmap_; }

 private:
  TBitmap bitmap_;
  TMemoryDC dc_;
};

TEST(GdiDrawing, FillRectCoversLeftAndTopButNotRightAndBottom) {
  Canvas canvas;
  canvas.dc().FillRect(TRect(2, 3, 6, 8), TBrush(kRed));
  EXPECT_EQ(canvas.At(2, 3), kRed);
  EXPECT_EQ(canvas.At(5, 7), kRed);
  EXPECT_EQ(canvas.At(6, 7), kWhite);
  EXPECT_EQ(canvas.At(5, 8), kWhite);
  EXPECT_EQ(canvas.Count(kRed), 4 * 5);
  // A system colour index + 1 stands for that colour's brush.
  RECT r{10, 10, 12, 12};
  ::FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1)));
  EXPECT_EQ(canvas.At(10, 10), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(GdiDrawing, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  Canvas canvas;
  TPen pen(kRed);
  TBrush brush(kGreen);
  canvas.dc().SelectObject(pen);
  canvas.dc().SelectObject(brush);
  canvas.dc().Rectangle(2, 2, 8, 6);
  EXPECT_EQ(canvas.Count(TRect(2, 2, 8, 6), kRed), 2 * 6 + 2 * 2);
  EXPECT_EQ(canvas.Count(TRect(3, 3, 7, 5), kGreen), 4 * 2);
  EXPECT_EQ(canvas.At(8, 2), kWhite);
  EXPECT_EQ(canvas.At(2, 6), kWhite);

  // Without a pen the fill stops one pixel short at the right and the bottom.
  canvas.dc().SelectStockObject(NULL_PEN);
  canvas.dc().Rectangle(10, 10, 14, 13);
  EXPECT_EQ(canvas.Count(TRect(10, 10, 14, 13), kGreen), 3 * 2);
}

TEST(GdiDrawing, LinesLeaveOutTheirLastPoint) {
  Canvas canvas;
  TPen pen(kBlack);
  canvas.dc().SelectObject(pen);
  canvas.dc().MoveTo(1, 1);
  canvas.dc().LineTo(6, 1);
  EXPECT_EQ(canvas.Count(TRect(0, 1, 32, 2), kBlack), 5);
  EXPECT_EQ(canvas.At(6, 1), kWhite);
  canvas.dc().LineTo(6, 6);  // continues from the end of the last line
  EXPECT_EQ(canvas.At(6, 1), kBlack);
  EXPECT_EQ(canvas.At(6, 6), kWhite);
  TPoint end;
  ::GetCurrentPositionEx(canvas.dc(), &end);
  EXPECT_EQ(end, TPoint(6, 6));
}

TEST(GdiDrawing, XorLinesAndPolylinesUndoThemselves) {
  Canvas canvas;
  canvas.dc().FillRect(TRect(0, 0, 16, 32), TBrush(kRed));
  TPen pen(kWhite);
  canvas.dc().SelectObject(pen);
  canvas.dc().SetROP2(R2_XORPEN);
  TPoint path[] = {TPoint(2, 2), TPoint(20, 2), TPoint(20, 20), TPoint(2, 28)};
  canvas.dc().Polyline(path, 4);
  EXPECT_EQ(canvas.At(2, 2), RGB(0, 255, 255));   // red ^ white on the red half
  EXPECT_EQ(canvas.At(20, 10), kBlack);           // white ^ white on the white half
  EXPECT_EQ(canvas.At(20, 2), kBlack);            // a corner is drawn once only
  canvas.dc().Polyline(path, 4);
  EXPECT_EQ(canvas.Count(TRect(0, 0, 16, 32), kRed), 16 * 32);
  EXPECT_EQ(canvas.Count(TRect(16, 0, 32, 32), kWhite), 16 * 32);

  canvas.dc().SetROP2(R2_NOT);
  canvas.dc().MoveTo(0, 5);
  canvas.dc().LineTo(32, 5);
  EXPECT_EQ(canvas.At(3, 5), kCyan);
  canvas.dc().MoveTo(0, 5);
  canvas.dc().LineTo(32, 5);
  EXPECT_EQ(canvas.At(3, 5), kRed);
}

TEST(GdiDrawing, PatternInvertOfAlternateRowsDrawnTwiceRestores) {
  Canvas canvas;
  canvas.dc().FillRect(TRect(0, 0, 32, 32), TBrush(kRed));
  // Rows alternate all-white and all-black: a white row inverts, a black row keeps.
  const BYTE rows[16] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0};
  TBitmap pattern(8, 8, 1, 1, rows);
  TBrush brush(pattern);
  canvas.dc().SelectObject(brush);
  canvas.dc().PatBlt(5, 0, 1, 32, PATINVERT);
  EXPECT_EQ(canvas.At(5, 0), kCyan);
  EXPECT_EQ(canvas.At(5, 1), kRed);
  EXPECT_EQ(canvas.At(5, 2), kCyan);
  EXPECT_EQ(canvas.At(4, 0), kRed);
  EXPECT_EQ(canvas.At(6, 0), kRed);
  EXPECT_EQ(canvas.Count(TRect(5, 0, 6, 32), kCyan), 16);
  canvas.dc().PatBlt(5, 0, 1, 32, PATINVERT);
  EXPECT_EQ(canvas.Count(kRed), 32 * 32);
}

TEST(GdiDrawing, InvertAndFocusRectanglesUndoThemselves) {
  Canvas canvas;
  canvas.dc().InvertRect(TRect(0, 0, 4, 4));
  EXPECT_EQ(canvas.Count(kBlack), 16);
  canvas.dc().InvertRect(TRect(0, 0, 4, 4));
  EXPECT_EQ(canvas.Count(kWhite), 32 * 32);

  canvas.dc().DrawFocusRect(TRect(2, 2, 12, 8));
  int dotted = canvas.Count(kBlack);
  EXPECT_GT(dotted, 0);
  EXPECT_LT(dotted, 2 * 10 + 2 * 4);  // every other pixel of the frame
  EXPECT_EQ(canvas.Count(TRect(3, 3, 11, 7), kBlack), 0);
  canvas.dc().DrawFocusRect(TRect(2, 2, 12, 8));
  EXPECT_EQ(canvas.Count(kWhite), 32 * 32);
}

TEST(GdiDrawing, MaskAndImageCopyAnIconWithATransparentBackground) {
  // The icon strip's way: the mask (white where the row shows) with SRCAND, then the image
  // (black where the row shows) with SRCINVERT.
  // Rows are word-aligned bytes, the leftmost pixel in the top bit; a hole of 2 x 2 in the middle.
  const BYTE maskRows[8] = {0xF0, 0, 0x90, 0, 0x90, 0, 0xF0, 0};
  TBitmap mask(4, 4, 1, 1, maskRows);
  TBitmap image(4, 4, 1, 32);
  {
    TMemoryDC dc;
    dc.SelectObject(image);
    dc.FillRect(TRect(0, 0, 4, 4), TBrush(kBlack));
    dc.FillRect(TRect(1, 1, 3, 3), TBrush(kGreen));
  }
  Canvas canvas;
  canvas.dc().FillRect(TRect(0, 0, 32, 32), TBrush(kRed));
  canvas.dc().SetBkColor(kWhite);
  canvas.dc().SetTextColor(kBlack);
  TMemoryDC source;
  source.SelectObject(mask);
  canvas.dc().BitBlt(10, 10, 4, 4, source, 0, 0, SRCAND);
  source.SelectObject(image);
  canvas.dc().BitBlt(10, 10, 4, 4, source, 0, 0, SRCINVERT);
  EXPECT_EQ(canvas.At(10, 10), kRed);
  EXPECT_EQ(canvas.At(13, 13), kRed);
  EXPECT_EQ(canvas.Count(TRect(11, 11, 13, 13), kGreen), 4);
  EXPECT_EQ(canvas.Count(kRed), 32 * 32 - 4);
}

TEST(GdiDrawing, MonochromeSourcesTakeTheTextAndBackgroundColours) {
  const BYTE rows[4] = {0x80, 0, 0x40, 0};  // white at (0, 0) and (1, 1)
  TBitmap mono(2, 2, 1, 1, rows);
  Canvas canvas;
  TMemoryDC source;
  source.SelectObject(mono);
  canvas.dc().SetTextColor(kRed);
  canvas.dc().SetBkColor(kGreen);
  canvas.dc().BitBlt(0, 0, 2, 2, source, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.At(0, 0), kGreen);
  EXPECT_EQ(canvas.At(1, 0), kRed);
  EXPECT_EQ(canvas.At(1, 1), kGreen);

  // A colour source on a monochrome bitmap: the source's background colour becomes white.
  TMemoryDC monoDc;
  TBitmap target(2, 2, 1, 1);
  monoDc.SelectObject(target);
  canvas.dc().SetBkColor(kRed);
  monoDc.BitBlt(0, 0, 2, 2, canvas.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(::GetPixel(monoDc, 1, 0), kWhite);
  EXPECT_EQ(::GetPixel(monoDc, 0, 0), kBlack);
}

TEST(GdiDrawing, StretchAndOverlappingBlitsCopyWhatWasThere) {
  Canvas canvas;
  canvas.dc().FillRect(TRect(0, 0, 2, 2), TBrush(kRed));
  canvas.dc().StretchBlt(TRect(10, 10, 14, 14), canvas.dc(), TRect(0, 0, 2, 2), SRCCOPY);
  EXPECT_EQ(canvas.Count(TRect(10, 10, 14, 14), kRed), 16);
  // Copying a region onto itself shifted reads the pixels as they were before the copy.
  canvas.dc().BitBlt(11, 10, 4, 4, canvas.dc(), 10, 10, SRCCOPY);
  EXPECT_EQ(canvas.Count(TRect(10, 10, 15, 14), kRed), 20);
}

TEST(GdiDrawing, ClippingSavingAndRestoring) {
  Canvas canvas;
  int saved = canvas.dc().SaveDC();
  canvas.dc().IntersectClipRect(TRect(4, 4, 8, 8));
  canvas.dc().ExcludeClipRect(TRect(4, 4, 6, 6));
  TRect box;
  EXPECT_EQ(canvas.dc().GetClipBox(box), COMPLEXREGION);
  EXPECT_EQ(box, TRect(4, 4, 8, 8));
  canvas.dc().SetTextColor(kRed);
  canvas.dc().FillRect(TRect(0, 0, 32, 32), TBrush(kGreen));
  EXPECT_EQ(canvas.Count(kGreen), 16 - 4);
  EXPECT_EQ(canvas.At(5, 5), CLR_INVALID);  // outside the clip region
  canvas.dc().RestoreDC(saved);
  EXPECT_EQ(canvas.At(5, 5), kWhite);
  EXPECT_EQ(canvas.dc().GetTextColor(), kBlack);
  canvas.dc().FillRect(TRect(0, 0, 32, 32), TBrush(kGreen));
  EXPECT_EQ(canvas.Count(kGreen), 32 * 32);
}

TEST(GdiDrawing, ViewportOriginMovesDrawing) {
  Canvas canvas;
  canvas.dc().SetViewportOrg(TPoint(10, 5));
  canvas.dc().FillRect(TRect(0, 0, 2, 2), TBrush(kRed));
  canvas.dc().SetViewportOrg(TPoint(0, 0));
  EXPECT_EQ(canvas.Count(TRect(10, 5, 12, 7), kRed), 4);
  EXPECT_EQ(canvas.Count(kRed), 4);
}

TEST(GdiDrawing, ObjectsDeletedWhileSelectedLiveUntilDeselected) {
  Canvas canvas;
  HBRUSH brush = CreateSolidBrush(kRed);
  HBRUSH old = ::SelectObject(canvas.dc(), brush);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_NE(GetObjectType(ToGdiObject(brush)), 0u);
  canvas.dc().PatBlt(0, 0, 2, 2, PATCOPY);
  EXPECT_EQ(canvas.At(1, 1), kRed);
  ::SelectObject(canvas.dc(), old);
  EXPECT_EQ(GetObjectType(ToGdiObject(brush)), 0u);
  EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
}

TEST(GdiDrawing, MulDivRoundsHalvesAwayFromZero) {
  struct Case { int n, num, den, want; };
  const Case cases[] = {{80, 96, 720, 11}, {-80, 96, 720, -11}, {5, 1, 2, 3}, {-5, 1, 2, -3}, {7, 2, 0, -1}, {4, 1, 3, 1}};
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.want) << c.n << "*" << c.num << "/" << c.den;
}

}  // namespace
