/*
 * Fills an owner-drawn combo box with a fixed set of colours and paints each as a swatch. The
 * colour lives in the item data, which drawing, reading and selecting all go by.
 */
#include "toolkit/color_list.h"

namespace {

// Black must stay first: item 0 is the fallback of GetColor and SelectColor.
const COLORREF kStandardColors[] = {
    RGB(0, 0, 0),       RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128),   RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

}  // namespace

void TColorList::SetupWindow() {
  TODComboBox::SetupWindow();
  // Without strings of its own, an owner-drawn box keeps this parameter as the item's data.
  for (COLORREF colour : kStandardColors) SendMessage(CB_ADDSTRING, 0, static_cast<LPARAM>(colour));
  SendMessage(CB_SETCURSEL, 0, 0);
}

void TColorList::DrawItemContents(TDC& dc, const TRect& rect, DRAWITEMSTRUCT& drawInfo) {
  const TRect swatch = rect.InflatedBy(-2, -1);
  const auto colour = static_cast<COLORREF>(drawInfo.itemData);
  dc.FillRect(swatch, TBrush(colour));
  // A white swatch would not show on a white background, so it gets a black frame.
  if (colour == RGB(255, 255, 255)) dc.FrameRect(swatch, TBrush(ToBrush(::GetStockObject(BLACK_BRUSH))));
}

TColor* TColorList::GetColor(TColor* colour) {
  if (!colour) colour = new TColor;
  // CB_GETCURSEL answers -1 when nothing is selected.
  const LRESULT index = SendMessage(CB_GETCURSEL, 0, 0);
  *colour = static_cast<COLORREF>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index < 0 ? 0 : index), 0));
  return colour;
}

void TColorList::SelectColor(TColor colour) {
  const LRESULT count = SendMessage(CB_GETCOUNT, 0, 0);
  LRESULT item = 0;
  for (LRESULT i = 0; i < count; ++i)
    if (static_cast<COLORREF>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == static_cast<COLORREF>(colour)) {
      item = i;
      break;
    }
  SendMessage(CB_SETCURSEL, static_cast<WPARAM>(item), 0);
}
