// Window positions, sizes, coordinates, Z order, hit testing and placement.
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/win/text_case.h"
#include "platform/win/win_controls.h"
#include "platform/win/window_host.h"
#include "platform/win/win_position.h"

namespace {

// Without an application object or a primary screen the answer is 640 by 480 at the origin, so
// callers always get a usable size.
QRect ScreenRect() {
  if (qGuiApp && QGuiApplication::primaryScreen()) return QGuiApplication::primaryScreen()->geometry();
  return QRect(0, 0, 640, 480);
}

// The client origin in screen coordinates.
QPoint ClientScreenOrigin(HWND hwnd) {
  if (hwnd == GetDesktopWindow()) return QPoint(0, 0);
  HWND top = TopLevelOf(hwnd);
  // A child has no screen position of its own: its client offset inside the top-level surface is
  // added to that surface's place on the screen. A surface at (100, 50) with the client area at
  // (10, 30) gives (110, 80).
  return SurfaceScreenOrigin(top) + ClientRectInSurface(hwnd).topLeft();
}

// The parent's child list is the Z order, topmost first. The window is taken out before it goes
// back in, so it never appears twice.
void Restack(WindowRecord& record, HWND insertAfter) {
  WindowRecord* parent = FindWindowRecord(record.parent);
  if (!parent) return;
  auto& list = parent->children;
  list.erase(std::remove(list.begin(), list.end(), record.handle), list.end());
  if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
    list.insert(list.begin(), record.handle);
  } else if (insertAfter == HWND_BOTTOM) {
    list.push_back(record.handle);
  } else {
    auto it = std::find(list.begin(), list.end(), insertAfter);
    // Goes directly beneath insertAfter: with A, B, C, placing C after A gives A, C, B. A handle
    // that is not in this list puts the window at the bottom.
    list.insert(it == list.end() ? list.end() : it + 1, record.handle);
  }
}

// A group box lets the mouse through to the controls it frames, which lie beneath it when the
// template lists it first.
bool IsTransparentToMouse(const WindowRecord& record) {
  // The button type is a value within the masked bits, not a flag of its own, so it is compared
  // whole after masking.
  return AnsiCompareNoCase(record.className, "BUTTON") == 0 && (record.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// The deepest child under a client point of the window; hidden children and group boxes are
// never hit, and disabled ones only when asked.
HWND DeepestChildAt(HWND hwnd, QPoint surfacePoint, bool skipDisabled) {
  // Each round either answers or steps down one level into the child that was hit. Points stay in
  // surface coordinates all the way, so nothing is converted between levels.
  for (;;) {
    WindowRecord* record = FindWindowRecord(hwnd);
    // A point on the window's frame, outside its client area, belongs to the window itself, and
    // its children are not tried.
    if (!record || !ClientRectInSurface(hwnd).contains(surfacePoint)) return hwnd;
    HWND hit = nullptr;
    for (HWND child : record->children) {
      WindowRecord* c = FindWindowRecord(child);
      if (!c || !(c->style & WS_VISIBLE) || (skipDisabled && (c->style & WS_DISABLED)) || IsTransparentToMouse(*c))
        continue;
      // The list runs from the top down, so the first match is the one in front. The whole window
      // rectangle counts, so a child's frame hits the child.
      if (WindowRectInSurface(child).contains(surfacePoint)) {
        hit = child;
        break;
      }
    }
    if (!hit) return hwnd;
    hwnd = hit;
  }
}

}  // namespace

HWND WindowAtSurfacePoint(HWND topLevel, const QPoint& surfacePoint) { return DeepestChildAt(topLevel, surfacePoint, true); }

HWND TopLevelAtScreenPoint(const QPoint& screen) {
  WindowRecord* desktop = FindWindowRecord(GetDesktopWindow());
  if (!desktop) return nullptr;
  for (HWND top : desktop->children) {
    QWidget* widget = WidgetOf(top);
    // Both the widget and the window record must be visible; a window without a widget cannot be
    // hit.
    if (!widget || !widget->isVisible() || !IsWindowVisible(top)) continue;
    if (QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(screen)) return top;
  }
  return nullptr;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !rect) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    QRect s = ScreenRect();
    *rect = RECT{s.left(), s.top(), s.left() + s.width(), s.top() + s.height()};
    return TRUE;
  }
  // Right and bottom of a RECT lie one past the last pixel, while QRect::right() is the last pixel
  // itself, hence left plus width below.
  QRect r = WindowRectInSurface(hwnd).translated(SurfaceScreenOrigin(TopLevelOf(hwnd)));
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  if (!FindWindowRecord(hwnd) || !rect) return FALSE;
  if (hwnd == GetDesktopWindow()) {
    QRect s = ScreenRect();
    *rect = RECT{0, 0, s.width(), s.height()};
    return TRUE;
  }
  RECT c = ClientAreaOf(hwnd);
  *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  if (!FindWindowRecord(hwnd) || !point) return FALSE;
  QPoint origin = ClientScreenOrigin(hwnd);
  point->x += origin.x();
  point->y += origin.y();
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  if (!FindWindowRecord(hwnd) || !point) return FALSE;
  QPoint origin = ClientScreenOrigin(hwnd);
  point->x -= origin.x();
  point->y -= origin.y();
  return TRUE;
}

// A null window stands for the screen. All points shift by the difference of the two client
// origins: from (110, 80) to (100, 50) moves (5, 5) to (15, 35). The answer packs that shift, x in
// the low word and y in the high word, each cut to 16 bits.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  QPoint a = from ? ClientScreenOrigin(from) : QPoint(0, 0);
  QPoint b = to ? ClientScreenOrigin(to) : QPoint(0, 0);
  QPoint d = a - b;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += d.x();
    points[i].y += d.y();
  }
  return MAKELONG(static_cast<WORD>(d.x()), static_cast<WORD>(d.y()));
}

// Sends WM_MOVE and WM_SIZE only for what differs from the values last sent; the first call for a
// window sends both.
void NoteGeometryChanged(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  WindowState* state = StateOf(hwnd);
  if (!record || !state) return;
  RECT client = ClientAreaOf(hwnd);
  SIZE size{client.right - client.left, client.bottom - client.top};
  POINT origin;
  // A child reports its client origin relative to the parent's client area, any other window in
  // screen coordinates.
  if (record->style & WS_CHILD) {
    origin = POINT{record->rect.left + client.left, record->rect.top + client.top};
  } else {
    QPoint o = SurfaceScreenOrigin(hwnd) + QPoint(client.left, client.top);
    origin = POINT{o.x(), o.y()};
  }
  bool moved = !state->sizeSent || origin.x != state->lastClientOrigin.x || origin.y != state->lastClientOrigin.y;
  bool sized = !state->sizeSent || size.cx != state->lastClientSize.cx || size.cy != state->lastClientSize.cy;
  // The new values are stored before anything is sent, because a handler may move the window again
  // and re-enter this function, which must then compare with the current values.
  state->sizeSent = true;
  state->lastClientOrigin = origin;
  state->lastClientSize = size;
  if (moved)
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
  // The WM_MOVE handler may have destroyed the window, so it is checked and its record looked up
  // afresh before use.
  if (!sized || !IsWindow(hwnd)) return;
  record = FindWindowRecord(hwnd);
  WPARAM kind = (record->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (record->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
}

// Updates the record first, then the Z order and the widget, then visibility, messages, activation
// and repainting. From ShowWindow on, window procedures can run, so the handle is checked again
// and the record pointer is no longer used.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || hwnd == GetDesktopWindow()) return FALSE;
  bool child = record->style & WS_CHILD;
  bool wasVisible = IsWindowVisible(hwnd);
  HWND parent = record->parent;
  // The child's old place in parent client coordinates, taken before the rectangle changes; it is
  // needed later to repaint what the child uncovers.
  QRect before = child ? WindowRectInSurface(hwnd).translated(-ClientRectInSurface(parent).topLeft()) : QRect();
  RECT r = record->rect;
  if (!(flags & SWP_NOMOVE)) {
    int w = r.right - r.left, h = r.bottom - r.top;
    r = RECT{x, y, x + w, y + h};
  }
  // Negative sizes become 0, so the rectangle is never inverted.
  if (!(flags & SWP_NOSIZE)) r.right = r.left + std::max(width, 0), r.bottom = r.top + std::max(height, 0);
  bool changed = r.left != record->rect.left || r.top != record->rect.top || r.right != record->rect.right ||
                 r.bottom != record->rect.bottom;
  record->rect = r;
  if (!(flags & SWP_NOZORDER)) Restack(*record, insertAfter);
  if (!child) {
    if (auto* widget = WidgetOf(hwnd)) {
      if (changed) widget->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
      if (!(flags & SWP_NOZORDER) && insertAfter != HWND_BOTTOM) RaiseWidget(widget);
    }
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  if (!IsWindow(hwnd)) return TRUE;
  // A frame change can alter the client area while the outer rectangle stays the same, so it is
  // checked too.
  if (changed || (flags & SWP_FRAMECHANGED)) NoteGeometryChanged(hwnd);
  if (!IsWindow(hwnd)) return TRUE;
  // Only a visible top-level window is activated, and not when the caller keeps the Z order.
  if (!child && !(flags & SWP_NOACTIVATE) && !(flags & SWP_NOZORDER) && IsWindowVisible(hwnd)) SetActiveWindow(hwnd);
  bool redraw = !(flags & SWP_NOREDRAW) && (changed || (flags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW)) || !(flags & SWP_NOZORDER));
  if (!redraw) return TRUE;
  if (child && wasVisible && IsWindow(parent)) InvalidateUncovered(parent, QRegion(before));
  // A child's windows move on the surface with it and paint again there; a top-level window's
  // stay where they are on its own surface.
  if (child) {
    InvalidateWithDescendants(hwnd);
  } else if (IsWindowVisible(hwnd)) {
    InvalidateFrame(hwnd);
    RECT c;
    GetClientRect(hwnd, &c);
    InvalidateClient(hwnd, QRegion(0, 0, c.right, c.bottom), true);
  }
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // The null insertAfter has no effect, since SWP_NOZORDER skips the restacking.
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL IsIconic(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record && (record->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record && (record->style & WS_MAXIMIZE);
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !placement) return FALSE;
  placement->length = sizeof(WINDOWPLACEMENT);
  placement->flags = 0;
  // The minimized bit is tested first, so a window with both bits set reports minimized.
  placement->showCmd = (record->style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : (record->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  placement->ptMinPosition = POINT{-1, -1};
  placement->ptMaxPosition = POINT{-1, -1};
  RECT normal = record->rect;
  // While a top-level widget is maximized or minimized, Qt holds the rectangle to restore; the
  // record's own serves in other cases, or when Qt has no valid one.
  if (QWidget* widget = WidgetOf(hwnd); widget && !(record->style & WS_CHILD) && (widget->isMaximized() || widget->isMinimized())) {
    QRect g = widget->normalGeometry();
    if (g.isValid()) normal = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
  placement->rcNormalPosition = normal;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement) {
  if (!FindWindowRecord(hwnd) || !placement) return FALSE;
  const RECT& r = placement->rcNormalPosition;
  // The normal rectangle is set before the show state; the messages this sends may destroy the
  // window, hence the check before ShowWindow.
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (IsWindow(hwnd)) ShowWindow(hwnd, static_cast<int>(placement->showCmd));
  return TRUE;
}

HWND WindowFromPoint(POINT point) {
  QPoint screen(point.x, point.y);
  HWND top = TopLevelAtScreenPoint(screen);
  // A disabled top-level window gives null, whereas a disabled child is merely passed over for
  // what lies beneath it.
  if (!top || !IsWindowEnabled(top)) return nullptr;
  return WindowAtSurfacePoint(top, screen - SurfaceScreenOrigin(top));
}

// Looks at direct children only, and unlike WindowFromPoint also finds hidden and disabled ones
// and group boxes. The point is in the parent's client coordinates; outside the client area the
// answer is null, and over no child it is the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
  WindowRecord* record = FindWindowRecord(parent);
  if (!record) return nullptr;
  RECT client;
  GetClientRect(parent, &client);
  if (point.x < client.left || point.y < client.top || point.x >= client.right || point.y >= client.bottom) return nullptr;
  QPoint inSurface = ClientRectInSurface(parent).topLeft() + QPoint(point.x, point.y);
  for (HWND child : record->children)
    if (WindowRectInSurface(child).contains(inSurface)) return child;
  return parent;
}

HTASK GetCurrentTask() {
  // Only the address matters: it is non-null and stays the same for the whole run.
  static int task = 0;
  return reinterpret_cast<HTASK>(&task);
}

BOOL EnumTaskWindows(HTASK, WNDENUMPROC proc, LPARAM lParam) {
  WindowRecord* desktop = FindWindowRecord(GetDesktopWindow());
  if (!desktop || !proc) return FALSE;
  // Works on a copy, because the callback may create, destroy or restack windows and so change the
  // desktop's list during the loop. Each handle is checked again before its call, and a callback
  // that answers FALSE ends the listing.
  std::vector<HWND> windows = desktop->children;
  for (HWND hwnd : windows)
    if (IsWindow(hwnd) && !proc(hwnd, lParam)) return FALSE;
  return TRUE;
}
