/*
 * Turns the margin settings and the font's metrics into the text area of a page, and draws the
 * text of printed messages on the printer's DC. PageGeometry is arithmetic over the settings and
 * needs no DC; MeasurePage feeds it the DC's resolution and the metrics of the font that the
 * constructor has selected. The drawing methods share the DC's state: they count on the left and
 * top alignment that BeginPage sets.
 */
#include "compose/print_canvas.h"

#include <cstring>

#include "foundation/font_style.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/print_dc.h"

PrintGeometry PageGeometry(TSize pageSize, TSize dotsPerInch, int lineHeight, int averageCharWidth) {
  PrintGeometry page;
  // A margin of 75 at 600 dots per inch becomes 75 * 600 / 100 = 450 device units.
  page.left = ::MulDiv(GetIntParam(Setting::PrintLeftMargin), dotsPerInch.cx, 100);
  page.top = ::MulDiv(GetIntParam(Setting::PrintTopMargin), dotsPerInch.cy, 100);
  page.right = pageSize.cx - ::MulDiv(GetIntParam(Setting::PrintRightMargin), dotsPerInch.cx, 100);
  page.bottom = pageSize.cy - ::MulDiv(GetIntParam(Setting::PrintBottomMargin), dotsPerInch.cy, 100);
  // Margins that together exceed the page leave an empty area, so linesPerPage comes out as 0 and
  // not negative.
  if (page.right < page.left) page.right = page.left;
  if (page.bottom < page.top) page.bottom = page.top;
  page.lineHeight = lineHeight;
  page.linesPerPage = (page.bottom - page.top) / (lineHeight > 0 ? lineHeight : 1);
  // A tab stop of no width would never advance.
  page.tabWidth = GetIntParam(Setting::ArticleTabSpacing) * averageCharWidth;
  if (page.tabWidth < 1) page.tabWidth = averageCharWidth > 0 ? averageCharWidth : 1;
  return page;
}

DCPrintCanvas::DCPrintCanvas(TPrintDC& dc)
    : dc(dc), font(FontStyle(GetStringParam(Setting::PrintFont)).CreateFont(dc.GetHDC())) {
  BeginPage();
}

// The body runs before the font member is destroyed, so the DC lets go of the font while it still
// exists.
DCPrintCanvas::~DCPrintCanvas() { dc.RestoreFont(); }

PrintGeometry DCPrintCanvas::MeasurePage(TSize pageSize) const {
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(metrics);
  return PageGeometry(pageSize, dc.GetResolution(), metrics.tmHeight + metrics.tmExternalLeading, metrics.tmAveCharWidth);
}

void DCPrintCanvas::BeginPage() {
  if (font) dc.SelectObject(*font);
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkColor(RGB(255, 255, 255));
}

int DCPrintCanvas::TabbedWidth(const char* text, int count, int tabWidth) {
  return count > 0 ? dc.GetTabbedTextExtent(text, count, 1, &tabWidth).cx : 0;
}

void DCPrintCanvas::TabbedText(int x, int y, const char* text, int count, int tabWidth, int tabOrigin) {
  TSize size;
  dc.TabbedTextOut(TPoint(x, y), text, count, 1, &tabWidth, tabOrigin, size);
}

int DCPrintCanvas::TextWidth(const char* text) { return dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx; }

void DCPrintCanvas::RightAlignedText(int x, int y, const char* text) {
  dc.SetTextAlign(TA_RIGHT | TA_TOP);
  dc.TextOut(x, y, text);
  // The other drawing methods pass a left x, so the alignment must go back before the next call.
  dc.SetTextAlign(TA_LEFT | TA_TOP);
}

void DCPrintCanvas::OpaqueClippedText(const TRect& clip, const char* text) {
  dc.ExtTextOut(clip.left, clip.top, ETO_OPAQUE | ETO_CLIPPED, &clip, text, static_cast<int>(std::strlen(text)));
}
