// Mouse input, capture, focus and activation: the toolkit's events become the window messages
// in Windows' order.
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRect>
#include <QWheelEvent>
#include <QWidget>

#include "platform/win/cursor_internal.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/non_client_frame.h"
#include "platform/win/platform_init.h"
#include "platform/win/window_host.h"
#include "platform/win/win_input.h"
#include "platform/win/win_position.h"
#include "platform/win/win_scroll.h"

namespace {

HWND gFocus = nullptr;
HWND gActive = nullptr;
HWND gCapture = nullptr;
bool gAppActive = false;
bool gActivating = false;
bool gQueueInput = false;  // input arriving now is queued for a peek, not handled
int gQueuedInput = 0;

struct LastPress {
  HWND hwnd = nullptr;
  Qt::MouseButton button = Qt::NoButton;
} gLastPress;

struct LastMove {
  HWND hwnd = nullptr;
  POINT point{-99999, -99999};
} gLastMove;

bool IsOurs(QWidget* widget) {
  WindowRecord* desktop = FindWindowRecord(GetDesktopWindow());
  if (!desktop || !widget) return false;
  for (HWND top : desktop->children)
    if (WidgetOf(top) == widget) return true;
  return false;
}

void BroadcastActivateApp(bool active) {
  WindowRecord* desktop = FindWindowRecord(GetDesktopWindow());
  if (!desktop) return;
  std::vector<HWND> tops = desktop->children;
  for (HWND top : tops)
    if (IsWindow(top)) SendMessage(top, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

void Activate(HWND hwnd, UINT how, bool fromToolkit, bool keepAppActive) {
  if (hwnd == gActive || gActivating) return;
  gActivating = true;
  HWND old = gActive;
  if (hwnd && !gAppActive) {
    gAppActive = true;
    BroadcastActivateApp(true);
  }
  gActive = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
  if (hwnd && IsWindow(hwnd)) {
    if (!fromToolkit)
      if (QWidget* widget = WidgetOf(hwnd); widget && widget->isVisible()) {
        RaiseWidget(widget);
        widget->activateWindow();
      }
    SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(how), IsIconic(hwnd) ? 1 : 0), reinterpret_cast<LPARAM>(old));
    // The focus window always lies in the active window.
    if (gActive == hwnd && gFocus && TopLevelOf(gFocus) != hwnd) SetFocus(nullptr);
  } else {
    if (gFocus) SetFocus(nullptr);
    if (!keepAppActive && gAppActive) {
      gAppActive = false;
      BroadcastActivateApp(false);
    }
  }
  gActivating = false;
}

// When the active window goes, its owner or another shown window of the program takes over.
void ActivateSuccessor(HWND leaving) {
  WindowRecord* record = FindWindowRecord(leaving);
  HWND next = nullptr;
  if (record && record->owner && IsWindowVisible(TopLevelOf(record->owner))) next = TopLevelOf(record->owner);
  if (!next)
    if (WindowRecord* desktop = FindWindowRecord(GetDesktopWindow()))
      for (HWND top : desktop->children)
        if (top != leaving && IsWindowVisible(top) && IsWindowEnabled(top) && WidgetOf(top)) {
          next = top;
          break;
        }
  gActive = nullptr;
  if (next) Activate(next, WA_ACTIVE, false, true);
  else if (gFocus) SetFocus(nullptr);
}

UINT MessageFor(QEvent::Type type, Qt::MouseButton button) {
  int index = button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : -1;
  if (index < 0) return 0;
  UINT down = WM_LBUTTONDOWN + static_cast<UINT>(index) * 3;
  switch (type) {
    case QEvent::MouseButtonPress: return down;
    case QEvent::MouseButtonRelease: return down + 1;
    case QEvent::MouseButtonDblClick: return down + 2;
    default: return 0;
  }
}

WPARAM KeyFlags(const QMouseEvent& e) {
  WPARAM flags = 0;
  if (e.buttons() & Qt::LeftButton) flags |= MK_LBUTTON;
  if (e.buttons() & Qt::RightButton) flags |= MK_RBUTTON;
  if (e.buttons() & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (e.modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (e.modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

// A child window with a caption (an MDI child) draws it active while the focus is inside it.
HWND CaptionedChildAround(HWND hwnd) {
  for (; hwnd && IsWindow(hwnd); hwnd = GetParent(hwnd)) {
    const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (!(style & WS_CHILD)) return nullptr;
    if ((style & WS_CAPTION) == WS_CAPTION) return hwnd;
  }
  return nullptr;
}

// The focus moved from one such window to another: both captions change their colour.
void RepaintCaptionsAfterFocusMove(HWND from, HWND to) {
  HWND before = CaptionedChildAround(from);
  HWND after = CaptionedChildAround(to);
  if (before == after) return;
  for (HWND captioned : {before, after})
    if (captioned && IsWindowVisible(captioned)) PaintNonClient(captioned);
}

// The mouse on a window's frame, caption or scroll bars: the window says which part it is on, and
// gets the non-client message with that hit-test code and the screen point. The second press of
// a double click is a double click there whatever the class style.
void DeliverNonClientMouse(HWND target, UINT message, const QPoint& global) {
  LPARAM screen = MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y()));
  auto hit = static_cast<int>(SendMessage(target, WM_NCHITTEST, 0, screen));
  if (!IsWindow(target)) return;
  SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
  if (!IsWindow(target)) return;
  MSG msg;
  msg.hwnd = target;
  msg.message = message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
  msg.wParam = static_cast<WPARAM>(static_cast<WORD>(hit));
  msg.lParam = screen;
  msg.time = GetTickCount();
  msg.pt = POINT{global.x(), global.y()};
  if (QueueInstead(msg)) return;
  RunGuarded([&] { RouteMessage(msg); });
  NoteMessageActivity();
}

}  // namespace

void DeliverMouse(HWND topLevel, QMouseEvent& event) {
  if (!gQueueInput) RunTranslatedCharacters();
  QPoint global = event.globalPosition().toPoint();
  NoteCursorPos(global.x(), global.y());
  NoteMouseKeys(event.buttons() & Qt::LeftButton, event.buttons() & Qt::RightButton, event.buttons() & Qt::MiddleButton,
                event.modifiers() & Qt::ShiftModifier, event.modifiers() & Qt::ControlModifier,
                event.modifiers() & Qt::AltModifier);
  UINT message = event.type() == QEvent::MouseMove ? WM_MOUSEMOVE : MessageFor(event.type(), event.button());
  if (!message) return;
  if (ScrollBarTrack(message, POINT{global.x(), global.y()})) return;
  if (FrameTrackMouse(message, POINT{global.x(), global.y()})) return;
  HWND target = gCapture;
  bool press = message != WM_MOUSEMOVE && (message - WM_LBUTTONDOWN) % 3 != 1;
  if (!target) {
    HWND under = TopLevelAtScreenPoint(global);
    if (!under) under = topLevel;
    if (!IsWindowEnabled(under)) {
      // A window disabled by its modal popup sends the click to the popup's activation.
      if (press) SetActiveWindow(GetLastActivePopup(under));
      return;
    }
    QPoint surfacePoint = global - SurfaceScreenOrigin(under);
    target = WindowAtSurfacePoint(under, surfacePoint);
    if (!ClientRectInSurface(target).contains(surfacePoint)) {
      if (press && TopLevelOf(target) != gActive) Activate(TopLevelOf(target), WA_CLICKACTIVE, false, true);
      if (IsWindow(target)) DeliverNonClientMouse(target, message, global);
      return;
    }
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
    if (!IsWindow(target)) return;
  }
  if (press && TopLevelOf(target) != gActive) {
    Activate(TopLevelOf(target), WA_CLICKACTIVE, false, true);
    if (!IsWindow(target)) return;
  }
  if (event.type() == QEvent::MouseButtonDblClick) {
    WindowState* state = StateOf(target);
    bool wantsDouble = state && (state->classStyle & CS_DBLCLKS) && gLastPress.hwnd == target && gLastPress.button == event.button();
    if (!wantsDouble) message -= 2;  // a second press
  }
  if (press) gLastPress = LastPress{target, event.button()};
  POINT client{global.x(), global.y()};
  ScreenToClient(target, &client);
  if (message == WM_MOUSEMOVE) {
    if (gLastMove.hwnd == target && gLastMove.point.x == client.x && gLastMove.point.y == client.y) return;
    gLastMove = LastMove{target, client};
  }
  MSG msg;
  msg.hwnd = target;
  msg.message = message;
  msg.wParam = KeyFlags(event);
  msg.lParam = MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y));
  msg.time = GetTickCount();
  msg.pt = POINT{global.x(), global.y()};
  if (QueueInstead(msg)) return;
  RunGuarded([&] { RouteMessage(msg); });
  NoteMessageActivity();
}

namespace {

// A wheel notch scrolls the lines Windows scrolls by default.
constexpr int kWheelNotch = 120;
constexpr int kLinesPerNotch = 3;

// The window under the pointer or its nearest ancestor in the same top-level window that shows
// the bar with room to scroll.
HWND ScrollTargetFrom(HWND w, int bar) {
  const LPARAM wanted = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  for (; w; w = GetParent(w)) {
    const LPARAM style = GetWindowLong(w, GWL_STYLE);
    int min = 0, max = 0;
    if ((style & wanted) && GetScrollRange(w, bar, &min, &max) && min < max) return w;
    if (!(style & WS_CHILD)) break;
  }
  return nullptr;
}

}  // namespace

// The programs the layer runs know no wheel: the wheel scrolls the window under the pointer as
// its own scroll bar's arrows do, a line each, delta by delta, with the end of the scroll after.
void DeliverWheel(HWND topLevel, QWheelEvent& event) {
  static int pending[2] = {0, 0};
  const QPoint global = event.globalPosition().toPoint();
  HWND under = TopLevelAtScreenPoint(global);
  if (!under) under = topLevel;
  if (!IsWindowEnabled(under)) return;
  const HWND pointed = WindowAtSurfacePoint(under, global - SurfaceScreenOrigin(under));
  const QPoint delta = event.angleDelta();
  for (const int bar : {SB_VERT, SB_HORZ}) {
    int& rest = pending[bar == SB_VERT ? 0 : 1];
    const int turned = bar == SB_VERT ? delta.y() : delta.x();
    const HWND target = turned ? ScrollTargetFrom(pointed, bar) : nullptr;
    if (!target) continue;
    if ((rest > 0) != (turned > 0)) rest = 0;
    rest += turned;
    const int notches = rest / kWheelNotch;
    rest -= notches * kWheelNotch;
    if (notches == 0) continue;
    // Turned away from the user (a positive delta) the view moves up, or left.
    const UINT code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
    const int lines = (notches > 0 ? notches : -notches) * kLinesPerNotch;
    MSG msg{};
    msg.hwnd = target;
    msg.message = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    msg.time = GetTickCount();
    msg.pt = POINT{global.x(), global.y()};
    for (int i = 0; i <= lines && IsWindow(target); ++i) {
      msg.wParam = i < lines ? code : SB_ENDSCROLL;
      if (!QueueInstead(msg)) RunGuarded([&] { RouteMessage(msg); });
    }
  }
  NoteMessageActivity();
}

bool QueueInstead(const MSG& msg) {
  if (!gQueueInput) return false;
  EnqueueMessage(msg);
  ++gQueuedInput;
  return true;
}

bool PullPendingInput() {
  if (gQueueInput) return false;
  gQueueInput = true;
  int before = gQueuedInput;
  HoldQueuedDispatch(true);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  HoldQueuedDispatch(false);
  gQueueInput = false;
  ResumeDeferredPaint();
  return gQueuedInput != before;
}

void TopLevelActivated(HWND topLevel, bool active) {
  if (active) {
    if (IsWindowEnabled(topLevel)) Activate(topLevel, WA_ACTIVE, true, true);
    return;
  }
  // The window that becomes active instead announces itself right after; only then is it known
  // whether the program as a whole lost the activation.
  PostCallback([topLevel] {
    if (gActive != topLevel) return;
    QWidget* now = QApplication::activeWindow();
    if (IsOurs(now)) return;
    Activate(nullptr, WA_INACTIVE, true, now != nullptr);
  });
}

void ForgetInputWindow(HWND hwnd) {
  if (gCapture == hwnd) ReleaseCapture();
  if (gFocus == hwnd) gFocus = nullptr;
  if (gLastPress.hwnd == hwnd) gLastPress = LastPress{};
  if (gLastMove.hwnd == hwnd) gLastMove = LastMove{};
  if (gActive == hwnd) ActivateSuccessor(hwnd);
}

void TopLevelHidden(HWND hwnd) {
  if (gFocus && TopLevelOf(gFocus) == hwnd) SetFocus(nullptr);
  if (gActive == hwnd) ActivateSuccessor(hwnd);
}

HWND SetActiveWindow(HWND hwnd) {
  HWND old = gActive;
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  Activate(hwnd ? TopLevelOf(hwnd) : nullptr, WA_ACTIVE, false, hwnd == nullptr);
  return old;
}

HWND GetActiveWindow() { return gActive; }

HWND SetFocus(HWND hwnd) {
  HWND old = gFocus;
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  if (hwnd == old) return old;
  if (hwnd) {
    HWND top = TopLevelOf(hwnd);
    if (top != gActive) {
      Activate(top, WA_ACTIVE, false, true);
      if (!IsWindow(hwnd)) return nullptr;
      if (gFocus == hwnd) return old;
      old = gFocus;
    }
  }
  if (old && IsWindow(old)) {
    SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && !IsWindow(hwnd)) return old;
    if (gFocus != old) return old;  // the losing window moved the focus itself
  }
  gFocus = hwnd;
  if (hwnd)
    if (QWidget* widget = WidgetOf(TopLevelOf(hwnd)); widget && !widget->hasFocus()) widget->setFocus(Qt::OtherFocusReason);
  RepaintCaptionsAfterFocusMove(old, hwnd);
  if (hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return gFocus; }

HWND SetCapture(HWND hwnd) {
  HWND old = gCapture;
  if (!IsWindow(hwnd)) return old;
  gCapture = hwnd;
  // The desktop keeps sending the mouse to the widget while a button is down; a capture taken
  // without one needs the grab (which the offscreen platform has not).
  if (QWidget* widget = WidgetOf(TopLevelOf(hwnd)); widget && widget->isVisible() && !IsHeadless()) widget->grabMouse();
  return old;
}

BOOL ReleaseCapture() {
  if (!gCapture) return TRUE;
  if (QWidget* widget = WidgetOf(TopLevelOf(gCapture)); widget && !IsHeadless()) widget->releaseMouse();
  gCapture = nullptr;
  return TRUE;
}

HWND GetCapture() { return gCapture; }
