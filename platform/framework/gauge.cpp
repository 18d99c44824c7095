/*
 * Draws a value as a bar filled in proportion to its place in a range, with text centred over it.
 * SetRange and SetValue share one clamp that keeps the value between the limits. A changed value
 * invalidates the window, and Paint works the bar out again from the stored numbers.
 */
#include "platform/framework/gauge.h"

#include <algorithm>
#include <cstdio>

#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"

TGauge::TGauge(TWindow* parent, const char* title, int id, int x, int y, int w, int h, bool isHorizontal, int margin,
               TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), IsHorizontal(isHorizontal), Margin(margin) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
}

const char* TGauge::GetClassName() { return "TamsiKolviGauge"; }

void TGauge::SetRange(int min, int max) {
  Min = min;
  // std::clamp needs ordered limits, so a maximum below the minimum is raised to it: (10, 5)
  // becomes 10 to 10.
  Max = std::max(min, max);
  SetValue(Value);
}

void TGauge::SetValue(int value) {
  value = std::clamp(value, Min, Max);
  if (value == Value) return;
  Value = value;
  if (HWindow) Invalidate(false);
}

void TGauge::Paint(TDC& dc, bool, TRect&) {
  const TRect client = GetClientRect();
  TRect inner(client.left + Margin, client.top + Margin, client.right - Margin, client.bottom - Margin);
  // With equal limits the span of 1 avoids a division by zero, and the bar stays empty.
  const int span = Max > Min ? Max - Min : 1;
  TRect filled = inner;
  TRect empty = inner;
  if (IsHorizontal) {
    // For a range of 0 to 100, value 25 fills 50 pixels of a 200 pixel wide bar.
    filled.right = inner.left + (inner.right - inner.left) * (Value - Min) / span;
    empty.left = filled.right;
  } else {
    filled.top = inner.bottom - (inner.bottom - inner.top) * (Value - Min) / span;
    empty.bottom = filled.top;
  }
  dc.FillRect(filled, TBrush(::GetSysColor(COLOR_HIGHLIGHT)));
  dc.FillRect(empty, TBrush(::GetSysColor(COLOR_WINDOW)));
  char text[64];
  std::snprintf(text, sizeof text, Title.empty() ? "%d" : Title.c_str(), Value);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  dc.DrawText(text, -1, inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
