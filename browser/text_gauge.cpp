/*
 * Draws the same text twice at one position, each time clipped to a different part of the gadget:
 * highlight colours over the filled part, button colours over the rest. That is how the colours
 * can change in the middle of a letter.
 */
#include "browser/text_gauge.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/dc.h"
#include "platform/framework/gadget_window.h"

TextGauge::TextGauge(int id, TBorderStyle borderStyle, TAlign align, UINT numChars, const char* text)
    : TTextGadget(id, borderStyle, align, numChars, text) {}

void TextGauge::SetPercent(int value) {
  value = std::clamp(value, 0, 100);
  if (value == percent) return;
  percent = value;
  Invalidate(false);
}

// The bar keeps a border's width clear on each side.
int TextGauge::ExtraTextRoom() const { return 2 * ::GetSystemMetrics(SM_CXBORDER); }

void TextGauge::Paint(TDC& dc) {
  PaintBorder(dc);
  TRect inner;
  GetInnerRect(inner);
  const int border = ::GetSystemMetrics(SM_CXBORDER);
  inner.left += border;
  inner.right -= border;
  if (inner.Width() <= 0 || inner.Height() <= 0 || !Window) return;
  const char* text = GetText();
  const int length = static_cast<int>(std::strlen(text));
  dc.SelectObject(Window->GetFont());
  const TSize extent = dc.GetTextExtent(text, length);
  int x = inner.left + LeftMargin;
  // Text wider than the gauge makes this negative; it then starts at the left margin whatever the
  // alignment, so its beginning stays visible.
  const int spare = inner.Width() - extent.cx;
  if (spare > 0 && GetAlign() == Center) x += spare / 2;
  if (spare > 0 && GetAlign() == Right) x += spare;
  const int y = inner.top;
  TRect rest = inner;
  if (percent != 0) {
    TRect bar = inner;
    // Rounds down: 33 percent of 50 pixels is 1650 / 100 = 16.
    bar.right = inner.left + static_cast<int>(static_cast<unsigned>(inner.Width()) * static_cast<unsigned>(percent) / 100u);
    dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    // ETO_OPAQUE fills the rectangle with the background colour, so the bar needs no separate
    // fill.
    dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &bar, text, length);
    rest.left = bar.right;
  }
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
  dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &rest, text, length);
  dc.RestoreFont();
}
