// The colour list: the sixteen colours in their order, selecting by colour (an unknown one gives
// black), and the swatches with their background, the selection and the white one's frame.
#include <gtest/gtest.h>

#include "platform/framework/dc.h"
#include "tests/support/message_pump.h"
#include "toolkit/color_list.h"

namespace {

struct ColorListFixture {
  ColorListFixture() {
    host->Attr.Style = WS_POPUP | WS_VISIBLE;
    host->Attr.X = host->Attr.Y = 0;
    host->Attr.W = 200;
    host->Attr.H = 200;
    host->Create();
    PumpMessagesFor(0);
  }
  ~ColorListFixture() { delete host; }

  // Draws item on a 40 x 20 canvas of blue.
  COLORREF DrawnPixel(int item, UINT state, int x, int y) {
    TMemoryDC dc;
    TBitmap bitmap(TScreenDC(), 40, 20);
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, 40, 20), TBrush(RGB(0, 0, 255)));
    DRAWITEMSTRUCT info;
    info.CtlType = ODT_COMBOBOX;
    info.itemID = static_cast<UINT>(item);
    info.itemAction = ODA_DRAWENTIRE;
    info.itemState = state;
    info.hwndItem = list->GetHandle();
    info.hDC = dc;
    info.rcItem = TRect(0, 0, 40, 20);
    info.itemData = item < 0 ? 0 : list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(item), 0);
    list->DrawItem(info);
    return dc.GetPixel(x, y);
  }
  COLORREF Selected() {
    TColor colour;
    list->GetColor(&colour);
    return colour;
  }

  TWindow* host = new TWindow(nullptr, "Colors");
  TColorList* list = new TColorList(host, 301, 10, 10, 120, 150, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
};

TEST(TColorList, TheSixteenColoursAndSelectingOne) {
  ColorListFixture f;
  ASSERT_EQ(f.list->SendMessage(CB_GETCOUNT, 0, 0), 16);
  const struct {
    int item;
    COLORREF colour;
  } table[] = {{0, RGB(0, 0, 0)}, {3, RGB(128, 128, 0)}, {8, RGB(192, 192, 192)}, {13, RGB(255, 0, 255)}, {15, RGB(255, 255, 255)}};
  for (const auto& row : table)
    EXPECT_EQ(static_cast<COLORREF>(f.list->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(row.item), 0)), row.colour);
  EXPECT_EQ(f.Selected(), RGB(0, 0, 0));
  f.list->SelectColor(RGB(0, 128, 128));
  EXPECT_EQ(f.list->SendMessage(CB_GETCURSEL, 0, 0), 6);
  EXPECT_EQ(f.Selected(), RGB(0, 128, 128));
  f.list->SelectColor(RGB(1, 2, 3));  // not one of them: black
  EXPECT_EQ(f.list->SendMessage(CB_GETCURSEL, 0, 0), 0);
  TColor* made = f.list->GetColor();
  EXPECT_EQ(static_cast<COLORREF>(*made), RGB(0, 0, 0));
  delete made;
}

TEST(TColorList, SwatchesInsetFromTheItemAndOnlyWhiteFramed) {
  ColorListFixture f;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(f.DrawnPixel(9, 0, 1, 5), window);                 // the list's background
  EXPECT_EQ(f.DrawnPixel(9, 0, 2, 1), RGB(255, 0, 0));         // inset 2 and 1
  EXPECT_EQ(f.DrawnPixel(9, ODS_SELECTED, 1, 5), highlight);
  EXPECT_EQ(f.DrawnPixel(9, ODS_SELECTED, 20, 10), RGB(255, 0, 0));
  EXPECT_EQ(f.DrawnPixel(15, 0, 2, 1), RGB(0, 0, 0));          // white is framed in black
  EXPECT_EQ(f.DrawnPixel(15, 0, 37, 18), RGB(0, 0, 0));
  EXPECT_EQ(f.DrawnPixel(15, 0, 20, 10), RGB(255, 255, 255));
  EXPECT_EQ(f.DrawnPixel(8, 0, 2, 1), RGB(192, 192, 192));     // no frame for the others
  EXPECT_EQ(f.DrawnPixel(-1, 0, 20, 10), window);              // an empty list: background only
}

}  // namespace
