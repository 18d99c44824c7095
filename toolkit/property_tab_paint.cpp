// Painting of the tab control: the page frame, the rows of tabs with the current one joined to
// the frame, the scroll arrows of the one-row style, and the labels.
#include <algorithm>

#include "platform/win/win_sys_params.h"
#include "platform/win/win_window.h"
#include "toolkit/property_style.h"
#include "toolkit/property_tab.h"

namespace {

// LineTo leaves out the end pixel but moves the current position there, and PaintTab relies on
// this to continue an outline from where Line stopped.
void Line(TDC& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

}  // namespace

// Works from back to front: background, page frame, arrows, then the rows from the highest
// position down to 0. The front row must come last, because its current tab paints over part of
// the frame's top line to look joined to the page.
void TPropertyTab::Paint(TDC& dc, bool, TRect&) {
  const TRect client = GetClientRect();
  const int rowsBottom = rowHeight * rowCount;
  dc.FillRect(TRect(0, 0, client.right, rowsBottom), TBrush(face));
  PaintFrame(dc, client);
  if (!MultiRow() && AreArrowsShown()) {
    PaintArrows(dc);
    // Clipping out the arrow area after the arrows are drawn keeps the tabs painted next from
    // covering them.
    dc.ExcludeClipRect(ArrowArea());
  }
  for (int position = rowCount - 1; position >= 0; --position) PaintRow(dc, position);
}

// The frame starts where the rows of tabs end, at rowHeight * rowCount, and nothing is drawn when
// the client area has no height left below that. Highlight on the left and top against frame and
// shadow colours on the right and bottom gives the raised look.
void TPropertyTab::PaintFrame(TDC& dc, const TRect& client) {
  const int top = rowHeight * rowCount;
  const int right = client.right - 1;
  const int bottom = client.bottom - 1;
  if (bottom <= top) return;
  dc.FillRect(TRect(1, top + 1, right - 1, bottom - 1), TBrush(face));
  TPen highlightPen(highlight), framePen(frame), shadowPen(shadow);
  dc.SelectObject(highlightPen);
  Line(dc, 0, bottom, 0, top);
  Line(dc, 0, top, right, top);
  dc.SelectObject(framePen);
  Line(dc, 0, bottom, right, bottom);
  Line(dc, right, bottom, right, top);
  dc.SelectObject(shadowPen);
  Line(dc, 1, bottom - 1, right - 1, bottom - 1);
  Line(dc, right - 1, bottom - 1, right - 1, top);
  // The local pens are destroyed on return, so they must be out of the device context first.
  dc.RestorePen();
}

void TPropertyTab::PaintArrows(TDC& dc) {
  TPen framePen(frame);
  TBrush faceBrush(face);
  // Both arrows are drawn even when only one can scroll; the other one is grey.
  for (bool left : {true, false}) {
    const TRect box = ArrowRect(left);
    const bool enabled = left ? leftArrow : rightArrow;
    dc.FillRect(box, faceBrush);
    dc.SelectObject(framePen);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(box);
    const COLORREF arrowColour = enabled ? ::GetSysColor(COLOR_BTNTEXT) : RGB(128, 128, 128);
    TPen arrowPen(arrowColour);
    TBrush arrowBrush(arrowColour);
    dc.SelectObject(arrowPen);
    dc.SelectObject(arrowBrush);
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    // For a box from (0, 0) to (16, 16), cx and cy are 8 and d is 4, so the left arrow has its tip
    // at (6, 8) and its base from (10, 4) to (10, 12).
    const int d = std::max(2, box.Height() / 4);
    const int tip = left ? cx - d / 2 : cx + d / 2;
    const int base = left ? cx + d / 2 : cx - d / 2;
    const TPoint points[3] = {TPoint(tip, cy), TPoint(base, cy - d), TPoint(base, cy + d)};
    dc.Polygon(points, 3);
    // This pass's pen and brush go out of scope here, so they are deselected in every pass.
    dc.RestoreObjects();
  }
  TPen highlightPen(highlight);
  dc.SelectObject(highlightPen);
  const TRect area = ArrowArea();
  // Carries the frame's top line across the arrow area, after the boxes so that they cannot cover
  // it.
  Line(dc, area.left, rowHeight, area.right, rowHeight);
  dc.RestorePen();
}

void TPropertyTab::PaintRow(TDC& dc, int position) {
  const Row& row = rows[rowOrder[position]];
  // The one-row style starts at the first entry scrolled into view, while a row of several starts
  // at its own first entry.
  const int first = MultiRow() ? row.first : firstShown;
  for (int i = first; i <= row.last && i < GetEntryCount(); ++i) {
    if (!IsEntryShown(i)) continue;
    TRect span = GetTabRect(i);
    // Tabs run from left to right, so once one starts at or beyond the limit the rest of the row
    // is out of sight too.
    if (span.left >= rowLimit) break;
    PaintTab(dc, i, span, position == 0);
  }
}

// Draws one tab from its layout rectangle: a tab crossing rowLimit is shortened to it, and one
// that is not current is inset so that the current one stands out. With rowLimit 60, a span from
// (10, 0) to (74, 20) becomes (11, 2) to (60, 20) for a tab that is not current.
void TPropertyTab::PaintTab(TDC& dc, int index, const TRect& span, bool front) {
  const bool isCurrent = index == current;
  TRect tab = span;
  const bool cut = tab.right > rowLimit;
  if (cut) tab.right = rowLimit;
  if (!isCurrent) {
    tab.left += 1;
    tab.top += 2;
  }
  // One more pixel at the bottom lets the side lines of the current tab reach into the frame's top
  // line.
  if (front && isCurrent) tab.bottom += 1;
  dc.FillRect(TRect(tab.left + 1, tab.top + 2, tab.right - 2, tab.bottom), TBrush(face));
  TPen highlightPen(highlight), shadowPen(shadow), framePen(frame);
  const bool outlined = isCurrent && (style & PropertyStyle::kOutlineCurrent);
  // outlinePen is dereferenced here, so it must exist whenever the style has kOutlineCurrent.
  dc.SelectObject(outlined ? *outlinePen : highlightPen);
  Line(dc, tab.left, tab.bottom - 1, tab.left, tab.top + 2);
  // Continues from the end of the left side and cuts the corner diagonally, two pixels across and
  // two up.
  dc.LineTo(tab.left + 2, tab.top);
  dc.LineTo(tab.right - 2, tab.top);
  if (cut) {
    // A jagged stroke marks where the row's visible part ends.
    dc.SelectObject(shadowPen);
    dc.MoveTo(tab.right - 1, tab.top);
    // Each tooth goes two pixels in and back over four pixels of height: from y = 0 the stroke
    // runs through y = 2 at the inner side to y = 4 at the outer.
    for (int y = tab.top; y < tab.bottom; y += 4) {
      dc.LineTo(tab.right - 3, y + 2);
      dc.LineTo(tab.right - 1, y + 4);
    }
  } else {
    dc.SelectObject(outlined ? *outlinePen : shadowPen);
    Line(dc, tab.right - 2, tab.top + 1, tab.right - 2, tab.bottom);
    dc.SelectObject(outlined ? *outlinePen : framePen);
    Line(dc, tab.right - 1, tab.top + 2, tab.right - 1, tab.bottom);
  }
  dc.RestorePen();
  // Wipes the pixel rows on both sides of the tab's lower edge, after all lines are drawn, so that
  // no line separates the current tab from the page.
  if (front && isCurrent) dc.FillRect(TRect(tab.left + 1, span.bottom - 1, tab.right - 2, span.bottom + 1), TBrush(face));
  PaintLabel(dc, index, tab);
}

void TPropertyTab::PaintLabel(TDC& dc, int index, const TRect& tab) {
  const TPropertyEntry& entry = entries[index];
  const bool isCurrent = index == current;
  dc.SelectObject(isCurrent ? *boldFont : normalFont);
  dc.SetTextColor(entry.state ? TColor(::GetSysColor(COLOR_WINDOWTEXT)) : TColor(RGB(128, 128, 128)));
  dc.SetBkMode(TRANSPARENT);
  TRect text(tab.left + 2, tab.top + 2, tab.right - 3, tab.bottom - 1);
  // Word wrap needs a tab higher than one line of text plus 4 pixels; otherwise the label stays on
  // one line despite the style.
  const bool wrap = (style & PropertyStyle::kTwoLineLabels) && tab.Height() > textHeight + 4;
  TRect measured = text;
  // DT_CALCRECT draws nothing and only adjusts the rectangle to the size the text needs.
  dc.DrawText(entry.title.c_str(), -1, measured, DT_CALCRECT | DT_CENTER | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  // A 14-pixel label in a 20-pixel space moves down by 3; a label higher than the space starts at
  // its top instead of above it.
  const int shift = std::max(0, (text.Height() - measured.Height()) / 2);
  TRect placed(text.left, text.top + shift, text.right, text.top + shift + measured.Height());
  dc.DrawText(entry.title.c_str(), -1, placed, DT_CENTER | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
  if (isCurrent && ::GetFocus() == HWindow) {
    // The focus rectangle follows the label's width, but is limited to the text area for a title
    // that is too long.
    const int half = std::min(measured.Width(), text.Width()) / 2;
    const int centre = (text.left + text.right) / 2;
    dc.DrawFocusRect(TRect(centre - half - 2, placed.top - 1, centre + half + 2, placed.bottom + 1));
  }
  dc.RestoreFont();
}
