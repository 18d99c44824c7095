/*
 * Paints a row as background, contents and focus frame, in that order, with the contents left to
 * an overridable method. GetRowHeight also creates the fonts and the text offsets, so it has to
 * run before painting can use them; without a font, the default contents are drawn in whatever
 * font the DC holds.
 */
#include "toolkit/list_painter.h"

#include <algorithm>
#include <cstdio>

#include "foundation/font_style.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"

std::unique_ptr<TFont> CreateSettingFont(TDC& dc, int settingId, COLORREF& colour) {
  const FontStyle style(GetStringParam(settingId));
  colour = style.GetColor();
  return style.CreateFont(dc);
}

namespace {

int LineHeight(TDC& dc, const TFont& font) {
  dc.SelectObject(font);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(tm);
  dc.RestoreFont();
  return tm.tmHeight + tm.tmExternalLeading;
}

}  // namespace

DWORD ListPainter::GetRowHeight(TDC& dc) {
  normalFont.reset();
  boldFont.reset();
  normalFont = CreateSettingFont(dc, Setting::BrowserNormalFont, normalColor);
  boldFont = CreateSettingFont(dc, Setting::BrowserBoldFont, boldColor);
  const int normal = LineHeight(dc, *normalFont);
  const int bold = LineHeight(dc, *boldFont);
  int height = std::max(normal, bold);
  // A subclass may change the height here, so the offsets are computed afterwards. They centre
  // each font's text: height 20 with a normal line of 16 gives offset 2.
  AdjustRowHeight(dc, height, normal, bold);
  normalTextOffset = static_cast<short>((height - normal) / 2);
  boldTextOffset = static_cast<short>((height - bold) / 2);
  dc.SelectObject(*normalFont);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(tm);
  dc.RestoreFont();
  return MAKELONG(height, tm.tmAveCharWidth);
}

void ListPainter::AdjustRowHeight(TDC&, int&, int, int) {}

void ListPainter::PaintRow(TDC& dc, long row, bool isFocusRow, bool isSelected, bool showHighlight,
                           const TRect& rowRect, const TRect& paintRect) {
  // A selected row looks like any other while the highlight is switched off.
  const int background = isSelected && showHighlight ? COLOR_HIGHLIGHT : COLOR_WINDOW;
  dc.FillRect(rowRect, TBrush(::GetSysColor(background)));
  dc.SetBkColor(::GetSysColor(background));
  PaintRowContents(dc, row, isFocusRow, isSelected, showHighlight, rowRect, paintRect);
  // The focus frame is drawn by XOR, so it must come after everything that paints over the row.
  if (isFocusRow) dc.DrawFocusRect(rowRect);
}

void ListPainter::PaintRowContents(TDC& dc, long row, bool, bool, bool, const TRect& rowRect, const TRect&) {
  char text[32];
  std::snprintf(text, sizeof text, "record %ld", row);
  if (normalFont) dc.SelectObject(*normalFont);
  dc.TextOut(rowRect.left, rowRect.top, text);
  if (normalFont) dc.RestoreFont();
}
