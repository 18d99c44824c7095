/*
 * Draws a row of equally wide tabs and turns a press into the pressed tab's command for the
 * parent. SetupWindow measures the widest caption once, and the resulting tabWidth serves both
 * painting and hit testing, so the two agree on where each tab lies. Until then tabWidth is 0 and
 * presses are ignored.
 */
#include "browser/tabs_win.h"

#include <algorithm>

#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"

DEFINE_RESPONSE_TABLE(TabsWin, TWindow, Response::Message<&TabsWin::EvLButtonDown>(WM_LBUTTONDOWN))

TabsWin::TabsWin(TWindow* parent, const std::vector<UINT>& commands) : TWindow(parent, "TabsWin") {
  for (UINT command : commands) tabs.push_back({ResourceString(command), command});
}

const char* TabsWin::GetClassName() {
  static const std::string name = std::string(kMakerWord) + kProductWord + ":TabsWin";
  return name.c_str();
}

void TabsWin::SetupWindow() {
  TWindow::SetupWindow();
  SetBkgndColor(TColor::Transparent);
  TClientDC dc(HWindow);
  // Measure in the font that Paint selects, or the widths would not match the drawn captions.
  dc.SelectObject(TFont(ToFont(::GetStockObject(SYSTEM_FONT))));
  TEXTMETRIC tm{};
  dc.GetTextMetrics(tm);
  int widest = 0;
  for (const Tab& tab : tabs)
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(tab.text.c_str(), static_cast<int>(tab.text.size())).cx));
  dc.RestoreFont();
  // Leaves room for about one average character on each side: a widest caption of 60 with an
  // average of 7 gives tabs 74 wide.
  tabWidth = widest + 2 * tm.tmAveCharWidth;
  stripHeight = ::GetSystemMetrics(SM_CXSIZE);
  const TRect r = GetWindowRect();
  // CW_USEDEFAULT is a marker, not a coordinate, so it becomes 0. The width stays as created; the
  // height becomes stripHeight.
  MoveWindow(Attr.X == CW_USEDEFAULT ? 0 : Attr.X, Attr.Y == CW_USEDEFAULT ? 0 : Attr.Y, r.Width(), stripHeight, false);
}

void TabsWin::SetActiveTab(int index) {
  if (index == activeTab) return;
  activeTab = static_cast<std::int16_t>(index);
  // No background erase is needed because Paint fills the whole client area. Before the window
  // exists only the index is stored, and the first paint uses it.
  if (HWindow) Invalidate(false);
}

void TabsWin::PaintTab(TDC& dc, int index) {
  const int left = index * tabWidth;
  const int right = left + tabWidth;
  const int h = stripHeight;
  TBrush highlight(::GetSysColor(COLOR_BTNHIGHLIGHT));
  TBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
  TBrush black(RGB(0, 0, 0));
  dc.FillRect(TRect(left, 0, right, 1), highlight);
  dc.FillRect(TRect(left, 0, left + 1, h), highlight);
  // FillRect leaves out the right and bottom edges, so each of these is one pixel wide: in a first
  // tab 74 wide, the shadow is column 72 and the black line column 73.
  dc.FillRect(TRect(right - 2, 1, right - 1, h), shadow);
  dc.FillRect(TRect(right - 1, 0, right, h), black);
  // This triangle in the top left corner is what marks the active tab, by its caption colour.
  const TPoint corner[3] = {TPoint(left, 0), TPoint(left, h / 2), TPoint(left + h / 2, 0)};
  TBrush mark(::GetSysColor(index == activeTab ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  dc.SelectObject(mark);
  dc.Polygon(corner, 3);
  dc.RestoreBrush();
  const std::string& text = tabs[static_cast<std::size_t>(index)].text;
  const int width = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
  dc.TextOut(left + (tabWidth - width) / 2, h / 10, text.c_str());
}

void TabsWin::Paint(TDC& dc, bool, TRect&) {
  const int tabsRight = GetTabCount() * tabWidth;
  const TRect client = GetClientRect();
  dc.FillRect(TRect(0, 0, tabsRight, client.bottom), TBrush(::GetSysColor(COLOR_BTNFACE)));
  dc.SelectObject(TFont(ToFont(::GetStockObject(SYSTEM_FONT))));
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
  for (int i = 0; i < GetTabCount(); ++i) PaintTab(dc, i);
  dc.RestoreFont();
  if (tabsRight < client.right) dc.FillRect(TRect(tabsRight, 0, client.right, client.bottom), TBrush(::GetSysColor(COLOR_BTNSHADOW)));
}

void TabsWin::EvLButtonDown(WPARAM, LPARAM point) {
  const int x = GET_X_LPARAM(point);
  // The width test also guards the division below. With three tabs 74 wide, x = 150 gives index 2,
  // while x = 222 lies past the last tab.
  if (tabWidth <= 0 || x < 0 || x >= GetTabCount() * tabWidth) return;
  const int index = x / tabWidth;
  // The tab is marked before the command is sent, so the parent's handler already sees the new
  // active index.
  SetActiveTab(index);
  if (Parent) Parent->SendMessage(WM_COMMAND, tabs[static_cast<std::size_t>(index)].command, 0);
}
