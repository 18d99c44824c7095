// The icon strip: slot widths, masked drawing over the row's background, vertical centring, an
// empty slot keeping its column, and hit tests.
#include <gtest/gtest.h>

#include <iterator>

#include "platform/framework/dc.h"
#include "platform/win/image_resources.h"
#include "toolkit/icon_row.h"

namespace {

// Slot 0: a 4 x 4 red square (variant 0) and a 6 x 6 green one with a see-through middle
// (variant 1); slot 1: a 3 x 2 black bar.
const char* const kRed[] = {"4 4 2 1", "r c #FF0000", ". c #000000", "rrrr", "rrrr", "rrrr", "rrrr"};
const char* const kRedMask[] = {"4 4 2 1", "# c #000000", ". c #FFFFFF", "####", "####", "####", "####"};
const char* const kGreen[] = {"6 6 2 1", "g c #00FF00", ". c #000000", "gggggg", "gggggg", "gg..gg", "gg..gg", "gggggg", "gggggg"};
const char* const kGreenMask[] = {"6 6 2 1", "# c #000000", ". c #FFFFFF", "######", "######", "##..##", "##..##", "######", "######"};
const char* const kBar[] = {"3 2 2 1", "# c #000000", ". c #FFFFFF", "###", "###"};
const char* const kBarMask[] = {"3 2 2 1", "# c #000000", ". c #FFFFFF", "###", "###"};

KOLVI_IMAGE_TABLE(kIconImages,
                  ImageResourceEntry{ImageResourceKind::Bitmap, 61101, kRed},
                  ImageResourceEntry{ImageResourceKind::Bitmap, 61102, kRedMask},
                  ImageResourceEntry{ImageResourceKind::Bitmap, 61103, kGreen},
                  ImageResourceEntry{ImageResourceKind::Bitmap, 61104, kGreenMask},
                  ImageResourceEntry{ImageResourceKind::Bitmap, 61105, kBar},
                  ImageResourceEntry{ImageResourceKind::Bitmap, 61106, kBarMask})

constexpr COLORREF kBlue = RGB(0, 0, 255);
const int kVariants[2] = {2, 1};
const WORD kIds[6] = {61101, 61102, 61103, 61104, 61105, 61106};

struct Canvas {
  TMemoryDC dc;
  TBitmap bitmap{TScreenDC(), 40, 20};
  Canvas() {
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, 40, 20), TBrush(kBlue));
  }
};

TEST(IconRow, SlotsTakeTheirWidestBitmap) {
  IconRow row(kVariants, 2, kIds);
  EXPECT_EQ(row.GetTotalWidth(), 9);
  EXPECT_EQ(row.GetGreatestHeight(), 6);
  const struct {
    int x, slot;
  } hits[] = {{9, -1}, {10, 0}, {15, 0}, {16, 1}, {18, 1}, {19, -1}};
  for (const auto& h : hits) EXPECT_EQ(row.HitTest(10, h.x), h.slot) << h.x;
}

TEST(IconRow, IconsAreMaskedAndCentredAndAnEmptySlotKeepsItsWidth) {
  IconRow row(kVariants, 2, kIds);
  Canvas c;
  const int both[2] = {1, 0};
  row.Draw(c.dc, TPoint(2, 0), 11, both);  // green at y = (11 - 6) / 2 = 2
  EXPECT_EQ(c.dc.GetPixel(2, 1), kBlue);
  EXPECT_EQ(c.dc.GetPixel(2, 2), RGB(0, 255, 0));
  EXPECT_EQ(c.dc.GetPixel(4, 4), kBlue);  // the see-through middle
  EXPECT_EQ(c.dc.GetPixel(7, 7), RGB(0, 255, 0));
  EXPECT_EQ(c.dc.GetPixel(8, 5), RGB(0, 0, 0));  // the bar, centred: (11 - 2) / 2 = 4
  EXPECT_EQ(c.dc.GetPixel(8, 3), kBlue);

  Canvas empty;
  empty.dc.SetBkColor(RGB(1, 2, 3));
  const int none[2] = {-1, 0};
  row.Draw(empty.dc, TPoint(2, 0), 11, none);
  EXPECT_EQ(empty.dc.GetPixel(3, 5), kBlue);
  EXPECT_EQ(empty.dc.GetPixel(8, 5), RGB(0, 0, 0));  // still in its column
  EXPECT_EQ(empty.dc.GetBkColor(), RGB(1, 2, 3));     // colours restored
}

}  // namespace
