/*
 * Measures and paints one line of text inside a gadget's border. Both sides use the window's font
 * and LeftMargin, so a change to one must be matched in the other. SetText chooses between a
 * repaint and a new layout by comparing the desired width before and after.
 */
#include "platform/framework/text_gadget.h"

#include <algorithm>

#include "platform/framework/dc.h"
#include "platform/framework/gadget_window.h"

TTextGadget::TTextGadget(int id, TBorderStyle borderStyle, TAlign align, UINT numChars, const char* text)
    : TGadget(id, borderStyle), Text(text ? text : ""), Align(align), NumChars(numChars) {}

void TTextGadget::SetText(const char* text) {
  std::string next = text ? text : "";
  if (next == Text) return;
  TSize before;
  // The old width has to be taken before Text changes, since GetDesiredSize measures the current
  // text.
  if (GrowsToText && Window) GetDesiredSize(before);
  Text = std::move(next);
  if (GrowsToText && Window) {
    TSize after;
    GetDesiredSize(after);
    // A new width lays the window out again, which repaints the gadgets.
    if (after.cx != before.cx) {
      Window->GadgetChangedSize(*this);
      return;
    }
  }
  Invalidate(false);
}

int TTextGadget::TextWidth() const {
  if (!Window || Text.empty()) return 0;
  TScreenDC dc;
  dc.SelectObject(Window->GetFont());
  const int width = dc.GetTextExtent(Text.c_str(), static_cast<int>(Text.size())).cx;
  dc.RestoreFont();
  return width;
}

void TTextGadget::GetMinimumSize(TSize& size) {
  TGadget::GetDesiredSize(size);
  if (!Window) return;
  size.cx += static_cast<int>(NumChars) * Window->GetFontAveWidth() + 2 * LeftMargin + ExtraTextRoom();
  size.cy += Window->GetFontHeight() + 2;
}

void TTextGadget::GetDesiredSize(TSize& size) {
  GetMinimumSize(size);
  if (!GrowsToText || !Window) return;
  TSize border;
  TGadget::GetDesiredSize(border);
  // With 10 characters of average width 6 and no extra room, the minimum is 60 + 4 plus the
  // border; a text 80 wide asks for 80 + 4 and wins.
  size.cx = std::max(size.cx, border.cx + TextWidth() + 2 * LeftMargin + ExtraTextRoom());
}

void TTextGadget::Paint(TDC& dc) {
  PaintBorder(dc);
  TRect inner;
  GetInnerRect(inner);
  if (inner.Width() <= 0 || inner.Height() <= 0 || !Window) return;
  dc.SelectObject(Window->GetFont());
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
  TSize extent = dc.GetTextExtent(Text.c_str(), static_cast<int>(Text.size()));
  int x = inner.left + LeftMargin;
  // An inner width of 100 and a text 40 wide leave 56 spare: centred text moves 28, right-aligned
  // text 56. A text too long starts at the left margin and has its end clipped.
  int spare = inner.Width() - 2 * LeftMargin - extent.cx;
  if (spare > 0 && Align == Center) x += spare / 2;
  if (spare > 0 && Align == Right) x += spare;
  int y = inner.top + std::max(0, (inner.Height() - extent.cy) / 2);
  // ETO_OPAQUE fills the whole inner rectangle, which wipes the former text; SetText invalidates
  // without erasing and relies on it.
  dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &inner, Text.c_str(), static_cast<int>(Text.size()));
  dc.RestoreFont();
}
