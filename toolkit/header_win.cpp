/*
 * Draws a row of column buttons and lets the mouse press them or drag their boundaries. Positions
 * are stored in tenths of a character width and turned into pixels by GetBoundaryPixel for
 * painting and hit-testing. A plain mouse move decides whether a boundary is under the pointer,
 * the button press acts on that and captures the mouse, and the release either moves the boundary
 * or reports a click. SetupWindow must come before painting: it creates the fonts and sets the
 * scale.
 */
#include "toolkit/header_win.h"

#include <algorithm>

#include "foundation/product.h"

DEFINE_RESPONSE_TABLE(HeaderWin, TWindow,
                      Response::Message<&HeaderWin::EvLButtonDown>(WM_LBUTTONDOWN),
                      Response::Message<&HeaderWin::EvMouseMove>(WM_MOUSEMOVE),
                      Response::Message<&HeaderWin::EvLButtonUp>(WM_LBUTTONUP),
                      Response::Message<&HeaderWin::EvSysColorChange>(WM_SYSCOLORCHANGE))

namespace {

constexpr WORD kSizingCursor = 20482;
constexpr std::int16_t kClosingStart = 32767;

TPoint PointOf(LPARAM lParam) { return TPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

}  // namespace

HeaderWinX::HeaderWinX(int count) : count(static_cast<std::int16_t>(count)) {
  // The placeholder starts -1, 0, 1 and so on already ascend; the extra entry closes the last
  // column.
  for (int i = 0; i <= count; ++i) cols.push_back({static_cast<std::int16_t>(i - 1), 0, std::string()});
  MakeBrushes();
}

// The brushes hold the colours of the moment, so EvSysColorChange has them made again.
void HeaderWinX::MakeBrushes() {
  face = std::make_unique<TBrush>(::GetSysColor(COLOR_BTNFACE));
  shadow = std::make_unique<TBrush>(::GetSysColor(COLOR_BTNSHADOW));
  highlight = std::make_unique<TBrush>(::GetSysColor(COLOR_BTNHIGHLIGHT));
}

// At scale 8 a start of 125 is pixel 100. Boundary 0 lies at -1, just outside the client area, and
// the closing one far to the right, where ColumnRect cuts it to the client width.
int HeaderWinX::GetBoundaryPixel(int i) const {
  if (i == 0) return -1;
  if (i >= count) return kClosingStart;
  return cols[static_cast<std::size_t>(i)].start * scale / 10;
}

void HeaderWinX::MoveBoundary(int i, int x) {
  // At scale 8, x = 100 is 125 tenths: a start of 100 gives a delta of 25 for this boundary and
  // the later ones, the closing entry excepted. Division drops fractions, so x = 101 becomes 126
  // and reads back as pixel 100.
  const int delta = x * 10 / scale - cols[static_cast<std::size_t>(i)].start;
  for (int j = i; j < count; ++j) cols[static_cast<std::size_t>(j)].start = static_cast<std::int16_t>(cols[static_cast<std::size_t>(j)].start + delta);
}

HeaderWin::HeaderWin(TWindow* parent, std::uint32_t companion, HeaderMsgHandler* handler, int columnCount,
                     bool clickable, bool cornerMark)
    : TWindow(parent, "HeaderWin"),
      columns(std::make_unique<HeaderWinX>(columnCount)),
      companion(companion),
      handler(handler),
      columnCount(static_cast<std::int16_t>(columnCount)),
      clickable(clickable),
      cornerMark(cornerMark) {}

HeaderWin::~HeaderWin() = default;

const char* HeaderWin::GetClassName() {
  static const std::string name = std::string(kMakerWord) + kProductWord + ":HeaderWin";
  return name.c_str();
}

void HeaderWin::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  // Double clicks arrive as two clicks.
  wndClass.style &= ~CS_DBLCLKS;
}

void HeaderWin::SetupWindow() {
  TWindow::SetupWindow();
  LOGFONT logFont;
  ::GetObject(::GetStockObject(SYSTEM_FONT), sizeof logFont, &logFont);
  normalFont = std::make_unique<TFont>(logFont);
  logFont.lfUnderline = 1;
  underlinedFont = std::make_unique<TFont>(logFont);
  SetBkgndColor(TColor::Transparent);
  TEXTMETRIC tm{};
  {
    TClientDC dc(HWindow);
    dc.SelectObject(*normalFont);
    dc.GetTextMetrics(tm);
  }
  // At least 1, because pixel positions are divided by it.
  columns->scale = static_cast<std::int16_t>(std::max<int>(tm.tmAveCharWidth, 1));
  // Text 18 pixels high asks for 20; the system's caption button height wins when it is larger.
  const int height = std::max<int>(::GetSystemMetrics(SM_CYSIZE), tm.tmHeight * 10 / 9);
  textX = static_cast<std::int16_t>(tm.tmAveCharWidth);
  textY = static_cast<std::int16_t>(height / 10);
  MoveWindow(0, 0, 0, height, false);
}

TRect HeaderWin::ColumnRect(int column) const {
  const TRect client = GetClientRect();
  return TRect(columns->GetBoundaryPixel(column), 0, std::min<int>(columns->GetBoundaryPixel(column + 1), client.right),
               client.bottom);
}

void HeaderWin::Paint(TDC& dc, bool, TRect&) {
  // Left to right, so the next column covers a title that runs over its boundary; the mark comes
  // last because column 0 would cover it.
  for (int i = 0; i < columnCount; ++i) PaintColumn(dc, i, ColumnRect(i), false);
  PaintActiveMark(dc);
}

void HeaderWin::PaintColumn(TDC& dc, int column, const TRect& rect, bool pressed) {
  dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
  dc.MoveTo(rect.left, rect.top);
  dc.LineTo(rect.left, rect.bottom);
  // A light edge at the top and left looks raised, a dark one pressed; the title moves by one
  // pixel with it.
  const TBrush& edge = pressed ? *columns->shadow : *columns->highlight;
  dc.FillRect(TRect(rect.left + 1, rect.top, rect.right, rect.top + 1), edge);
  dc.FillRect(TRect(rect.left + 1, rect.top, rect.left + 2, rect.bottom), edge);
  dc.FillRect(TRect(rect.left + 2, rect.top + 1, rect.right, rect.bottom), *columns->face);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  dc.SelectObject(column == sortColumn ? *underlinedFont : *normalFont);
  const int shift = pressed ? 1 : 0;
  dc.TextOut(rect.left + textX + shift, rect.top + textY + shift, columns->cols[static_cast<std::size_t>(column)].title.c_str());
  dc.RestoreFont();
}

void HeaderWin::PaintActiveMark(TDC& dc) {
  if (!cornerMark) return;
  const int half = GetClientRect().Height() / 2;
  const TPoint corners[3] = {TPoint(-1, -1), TPoint(-1, -1 + half), TPoint(-1 + half, -1)};
  TBrush fill(::GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  dc.SelectObject(fill);
  dc.Polygon(corners, 3);
  dc.RestoreBrush();
}

void HeaderWin::SetColumnPositions(const std::int16_t* starts) {
  auto& cols = columns->cols;
  cols[0].start = -1;
  // Starts of 50 and 40 become 50 and 51. Nothing is repainted here.
  for (int i = 1; i < columnCount; ++i)
    cols[static_cast<std::size_t>(i)].start = std::max<std::int16_t>(starts[i - 1], static_cast<std::int16_t>(cols[static_cast<std::size_t>(i) - 1].start + 1));
  cols[static_cast<std::size_t>(columnCount)].start = kClosingStart;
}

void HeaderWin::GetColumnPositions(std::int16_t* starts) const {
  for (int i = 1; i < columnCount; ++i) starts[i - 1] = columns->cols[static_cast<std::size_t>(i)].start;
}

void HeaderWin::GetColumnPixels(std::int16_t* pixels) const {
  for (int i = 1; i < columnCount; ++i) pixels[i - 1] = static_cast<std::int16_t>(columns->GetBoundaryPixel(i));
}

void HeaderWin::SetColumnTitle(int column, const char* text) {
  columns->cols[static_cast<std::size_t>(column)].title = text ? text : "";
  if (HWindow) Invalidate(false);
}

void HeaderWin::SetMinColumnWidth(int column, int pixels) {
  auto& cols = columns->cols;
  cols[static_cast<std::size_t>(column)].minWidth = static_cast<std::int16_t>(pixels);
  // At scale 8 a minimum of 40 pixels is 50 tenths. The pass runs left to right because a raised
  // start can push the ones after it; the last column's minimum moves nothing.
  for (std::size_t i = 1; i < static_cast<std::size_t>(columnCount); ++i) {
    const int least = cols[i - 1].start + std::max(cols[i - 1].minWidth * 10 / columns->scale, 1);
    cols[i].start = static_cast<std::int16_t>(std::max<int>(cols[i].start, least));
  }
}

// True only on a real change; an existing window is then repainted at once through UpdateWindow.
bool HeaderWin::SetFlag(bool& field, bool flag) {
  if (field == flag) return false;
  field = flag;
  if (HWindow) {
    Invalidate(false);
    UpdateWindow();
  }
  return true;
}

bool HeaderWin::SetActive(bool flag) { return SetFlag(active, flag); }
bool HeaderWin::ShowActiveMark(bool flag) { return SetFlag(cornerMark, flag); }

void HeaderWin::SetSortColumn(int column) {
  sortColumn = static_cast<std::int16_t>(column);
  if (HWindow) Invalidate(false);
}

void HeaderWin::FindBoundariesAt(int x) {
  const int frame = ::GetSystemMetrics(SM_CYFRAME);
  const int width = GetClientRect().Width();
  int first = -1, last = -1;
  for (int i = 0; i < columnCount; ++i) {
    // With a frame of 4 the boundary at 100 is caught from 98 to 101. The clamping keeps the zone
    // in the client area, so boundaries pushed past the right end can still be caught there,
    // several in one zone.
    const int zone = std::min(std::max(columns->GetBoundaryPixel(i) - (frame + 1) / 2, 0), width - frame);
    if (x < zone || x >= zone + frame) continue;
    if (first < 0) first = i;
    last = i;
  }
  sizing = last > 0;
  // Boundary 0, the left end, is never dragged, also when it shares a zone with boundary 1.
  firstBoundary = static_cast<std::int16_t>(std::max(first, 1));
  lastBoundary = static_cast<std::int16_t>(last);
}

// The left limit wins if the two cross.
int HeaderWin::ClampSizing(int x) const { return std::max<int>(leftLimit, std::min<int>(x, rightLimit - 1)); }

void HeaderWin::EvMouseMove(WPARAM, LPARAM lParam) {
  const TPoint point = PointOf(lParam);
  if (!tracking) {
    FindBoundariesAt(point.x);
    ::SetCursor(sizing ? ::LoadCursor(nullptr, MAKEINTRESOURCE(kSizingCursor)) : ::LoadCursor(nullptr, IDC_ARROW));
    return;
  }
  if (sizing) {
    // The columns themselves stay put until the release.
    handler->Sizing(ClampSizing(point.x));
    return;
  }
  const bool inside = pressedRect.Contains(point);
  // Repaints just when the pointer enters or leaves the pressed column.
  if (inside == pressedIn) return;
  pressedIn = inside;
  PaintColumn(*trackingDC, pressedColumn, pressedRect, inside);
  PaintActiveMark(*trackingDC);
}

void HeaderWin::EvLButtonDown(WPARAM, LPARAM lParam) {
  // In an inactive header a click only moves the focus to the parent.
  if (!active) {
    if (Parent) Parent->SetFocus();
    return;
  }
  if (tracking || (!sizing && !clickable)) return;
  const TPoint point = PointOf(lParam);
  tracking = true;
  SetCapture();
  if (sizing) {
    handler->BeginSizing(point.x);
    // firstBoundary is at least 1, so there is a column to its left; that column keeps its minimum
    // width, or one pixel.
    leftLimit = static_cast<std::int16_t>(columns->GetBoundaryPixel(firstBoundary - 1) +
                                          std::max<int>(columns->cols[static_cast<std::size_t>(firstBoundary) - 1].minWidth, 1));
    // Decides at the release which of several caught boundaries moves. With boundary 1 at 100 and
    // 2 at 102, splitX is 101: a release left of it moves 1 and takes 2 along, otherwise 1 stays.
    splitX = static_cast<std::int16_t>(columns->GetBoundaryPixel(lastBoundary - 1) + 1);
    rightLimit = static_cast<std::int16_t>(GetClientRect().Width());
    return;
  }
  trackingDC = std::make_unique<TClientDC>(HWindow);
  // The search ends at the last column, which takes the clicks beyond its start.
  pressedColumn = 0;
  while (pressedColumn < columnCount - 1 && point.x >= columns->GetBoundaryPixel(pressedColumn + 1)) ++pressedColumn;
  pressedRect = ColumnRect(pressedColumn);
  pressedIn = true;
  PaintColumn(*trackingDC, pressedColumn, pressedRect, true);
  PaintActiveMark(*trackingDC);
}

void HeaderWin::EvLButtonUp(WPARAM, LPARAM lParam) {
  if (!tracking) return;
  tracking = false;
  const TPoint point = PointOf(lParam);
  if (sizing) {
    const int x = ClampSizing(point.x);
    // EndSizing still sees the old positions; ColumnsResized follows once they have changed.
    handler->EndSizing(x);
    ReleaseCapture();
    columns->MoveBoundary(x < splitX ? firstBoundary : lastBoundary, x);
    Invalidate(false);
    handler->ColumnsResized();
    return;
  }
  PaintColumn(*trackingDC, pressedColumn, pressedRect, false);
  PaintActiveMark(*trackingDC);
  // The DC and the capture are given up before ColumnClicked, so the handler finds no tracking in
  // progress. A release outside the pressed column is no click.
  trackingDC.reset();
  ReleaseCapture();
  if (pressedIn) handler->ColumnClicked(pressedColumn);
}

void HeaderWin::EvSysColorChange() {
  columns->MakeBrushes();
  Invalidate(false);
}
