// Where a window's frame, caption, scroll bars and client area lie, which part of the surface
// it may paint, and how the layer draws the parts that are not the client's.
#include <QImage>
#include <QRect>
#include <QRegion>

#include <algorithm>

#include "platform/win/window_host.h"
#include "platform/win/win_input.h"
#include "platform/win/win_position.h"
#include "platform/win/win_scroll.h"
#include "platform/win/scroll_bar_layout.h"

namespace {

QRect ToQRect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

int FrameWidth(const WindowRecord& record) {
  DWORD style = record.style;
  bool topLevel = !(style & WS_CHILD);
  // The desktop draws the frame of a top-level window with a caption.
  if (topLevel && (style & WS_CAPTION) == WS_CAPTION) return 0;
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_CAPTION) == WS_DLGFRAME || (record.exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

bool DrawsCaption(const WindowRecord& record) {
  return (record.style & WS_CHILD) && (record.style & WS_CAPTION) == WS_CAPTION;
}

QSize WindowSize(const WindowRecord& record) {
  return QSize(std::max(0, static_cast<int>(record.rect.right - record.rect.left)),
               std::max(0, static_cast<int>(record.rect.bottom - record.rect.top)));
}

}  // namespace

RECT ClientAreaOf(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return RECT{};
  QSize size = WindowSize(*record);
  int frame = FrameWidth(*record);
  int top = frame + (DrawsCaption(*record) ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0);
  if (!(record->style & WS_CHILD)) top += MenuBarHeight(hwnd);
  int right = size.width() - frame - ((record->style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  int bottom = size.height() - frame - ((record->style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0);
  return RECT{frame, top, std::max(frame, right), std::max(top, bottom)};
}

QRect WindowRectInSurface(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return QRect();
  if (!(record->style & WS_CHILD)) return QRect(QPoint(0, 0), WindowSize(*record));
  QPoint origin = ClientRectInSurface(record->parent).topLeft();
  return QRect(origin + QPoint(record->rect.left, record->rect.top), WindowSize(*record));
}

QRect ClientRectInSurface(HWND hwnd) {
  if (!FindWindowRecord(hwnd) || hwnd == GetDesktopWindow()) return QRect();
  return ToQRect(ClientAreaOf(hwnd)).translated(WindowRectInSurface(hwnd).topLeft());
}

QRegion VisibleRegion(HWND hwnd, bool clientOnly) {
  WindowRecord* record = FindWindowRecord(hwnd);
  HWND top = TopLevelOf(hwnd);
  QImage* surface = SurfaceOf(top);
  if (!record || !surface || !IsWindowVisible(hwnd)) return QRegion();
  QRegion region(clientOnly ? ClientRectInSurface(hwnd) : WindowRectInSurface(hwnd));
  if (record->style & WS_CLIPCHILDREN)
    for (HWND child : record->children)
      if (IsWindowVisible(child)) region -= WindowRectInSurface(child);
  for (WindowRecord* w = record; w && (w->style & WS_CHILD); w = FindWindowRecord(w->parent)) {
    WindowRecord* parent = FindWindowRecord(w->parent);
    if (!parent) break;
    if (w->style & WS_CLIPSIBLINGS) {
      // Siblings earlier in the list lie above.
      for (HWND sibling : parent->children) {
        if (sibling == w->handle) break;
        if (IsWindowVisible(sibling)) region -= WindowRectInSurface(sibling);
      }
    }
    region &= ClientRectInSurface(parent->handle);
  }
  return region & surface->rect();
}

ScrollBarLayout LayOutScrollBar(HWND hwnd, int bar) {
  ScrollBarLayout layout;
  WindowRecord* record = FindWindowRecord(hwnd);
  WindowState* state = StateOf(hwnd);
  if (!record || !state) return layout;
  bool vertical = bar == SB_VERT;
  if (!(record->style & (vertical ? WS_VSCROLL : WS_HSCROLL))) return layout;
  RECT c = ClientAreaOf(hwnd);
  int thickness = GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
  // Bars run along the client area; the arrows are squares at the ends.
  QRect r = vertical ? QRect(c.right, c.top, thickness, c.bottom - c.top) : QRect(c.left, c.bottom, c.right - c.left, thickness);
  if (r.isEmpty()) return layout;
  layout.present = true;
  auto toRect = [](const QRect& q) { return RECT{q.left(), q.top(), q.right() + 1, q.bottom() + 1}; };
  int length = vertical ? r.height() : r.width();
  int arrow = std::min(thickness, length / 2);
  QRect first = vertical ? QRect(r.left(), r.top(), r.width(), arrow) : QRect(r.left(), r.top(), arrow, r.height());
  QRect last = vertical ? QRect(r.left(), r.bottom() - arrow + 1, r.width(), arrow) : QRect(r.right() - arrow + 1, r.top(), arrow, r.height());
  QRect track = vertical ? QRect(r.left(), first.bottom() + 1, r.width(), length - 2 * arrow)
                         : QRect(first.right() + 1, r.top(), length - 2 * arrow, r.height());
  layout.bar = toRect(r);
  layout.lineUp = toRect(first);
  layout.lineDown = toRect(last);
  layout.track = toRect(track);
  int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  int trackLength = vertical ? track.height() : track.width();
  const ScrollBarState& s = state->bars[bar];
  if (trackLength >= thumb && s.max > s.min) {
    int pos = std::clamp(s.pos, s.min, s.max);
    int offset = static_cast<int>(static_cast<long long>(pos - s.min) * (trackLength - thumb) / (s.max - s.min));
    QRect t = vertical ? QRect(track.left(), track.top() + offset, track.width(), thumb)
                       : QRect(track.left() + offset, track.top(), thumb, track.height());
    layout.thumb = toRect(t);
    layout.hasThumb = true;
  }
  return layout;
}

namespace {

void FillSys(HDC dc, const RECT& r, int colour) { FillRect(dc, &r, GetSysColorBrush(colour)); }

// A raised button face with a black frame, as the classic scroll-bar parts look.
void PaintButton(HDC dc, const RECT& r) {
  FillSys(dc, r, COLOR_BTNFACE);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  RECT light{r.left + 1, r.top + 1, r.right - 1, r.top + 2};
  FillSys(dc, light, COLOR_BTNHIGHLIGHT);
  RECT lightSide{r.left + 1, r.top + 1, r.left + 2, r.bottom - 1};
  FillSys(dc, lightSide, COLOR_BTNHIGHLIGHT);
  RECT dark{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1};
  FillSys(dc, dark, COLOR_BTNSHADOW);
  RECT darkSide{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1};
  FillSys(dc, darkSide, COLOR_BTNSHADOW);
}

void PaintArrow(HDC dc, const RECT& r, int direction) {
  PaintButton(dc, r);
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, a = std::max(2, static_cast<int>(r.right - r.left) / 4);
  POINT points[3];
  switch (direction) {
    case 0: points[0] = {cx, cy - a / 2}; points[1] = {cx - a, cy + a / 2}; points[2] = {cx + a, cy + a / 2}; break;
    case 1: points[0] = {cx, cy + a / 2}; points[1] = {cx - a, cy - a / 2}; points[2] = {cx + a, cy - a / 2}; break;
    case 2: points[0] = {cx - a / 2, cy}; points[1] = {cx + a / 2, cy - a}; points[2] = {cx + a / 2, cy + a}; break;
    default: points[0] = {cx + a / 2, cy}; points[1] = {cx - a / 2, cy - a}; points[2] = {cx - a / 2, cy + a}; break;
  }
  HBRUSH oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
  HPEN oldPen = SelectObject(dc, pen);
  Polygon(dc, points, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
}

void PaintScrollBar(HDC dc, HWND hwnd, int bar) {
  ScrollBarLayout layout = LayOutScrollBar(hwnd, bar);
  if (!layout.present) return;
  bool vertical = bar == SB_VERT;
  FillSys(dc, layout.track, COLOR_SCROLLBAR);
  FrameRect(dc, &layout.track, GetSysColorBrush(COLOR_WINDOWFRAME));
  PaintArrow(dc, layout.lineUp, vertical ? 0 : 2);
  PaintArrow(dc, layout.lineDown, vertical ? 1 : 3);
  if (layout.hasThumb) PaintButton(dc, layout.thumb);
}

}  // namespace

void PaintNonClient(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !IsWindowVisible(hwnd) || !SurfaceOf(TopLevelOf(hwnd))) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  RECT client = ClientAreaOf(hwnd);
  QSize size(record->rect.right - record->rect.left, record->rect.bottom - record->rect.top);
  RECT whole{0, 0, size.width(), size.height()};
  int frame = FrameWidth(*record);
  if (!(record->style & WS_CHILD)) whole.top += MenuBarHeight(hwnd);
  if (frame > 0) {
    HBRUSH frameBrush = GetSysColorBrush(COLOR_WINDOWFRAME);
    FrameRect(dc, &whole, frameBrush);
    if (frame > 1) {
      RECT inner{whole.left + 1, whole.top + 1, whole.right - 1, whole.bottom - 1};
      HBRUSH face = GetSysColorBrush((record->style & WS_THICKFRAME) ? COLOR_ACTIVEBORDER : COLOR_BTNFACE);
      for (int i = 1; i < frame; ++i) {
        FrameRect(dc, &inner, face);
        InflateRect(&inner, -1, -1);
      }
    }
  }
  if (DrawsCaption(*record)) {
    HWND focus = GetFocus();
    bool active = focus && (focus == hwnd || IsChild(hwnd, focus));
    RECT caption{frame, frame, size.width() - frame, frame + GetSystemMetrics(SM_CYCAPTION) - 1};
    FillSys(dc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, record->text.c_str(), -1, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  PaintScrollBar(dc, hwnd, SB_VERT);
  PaintScrollBar(dc, hwnd, SB_HORZ);
  if ((record->style & WS_VSCROLL) && (record->style & WS_HSCROLL)) {
    RECT corner{client.right, client.bottom, client.right + GetSystemMetrics(SM_CXVSCROLL),
                client.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    FillSys(dc, corner, COLOR_BTNFACE);
  }
  ReleaseDC(hwnd, dc);
}
