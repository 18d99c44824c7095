// Moving and sizing a captioned child window by its caption and frame, with the mouse or (after
// Move or Size from its system menu) the arrow keys, and pressing its caption buttons: while a
// frame is tracked it takes the mouse and the keys, as the desktop's own tracking loop does.
#include <algorithm>

#include "platform/win/non_client_frame.h"
#include "platform/win/window_host.h"
#include "platform/win/win_cursor.h"
#include "platform/win/win_input.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_position.h"

namespace {

// Tracks at most one frame at a time, with its whole state in gTrack. A non-client press comes
// through NonClientMouseDefault to Press, and a keyboard move or size through
// BeginKeyboardMoveSize; both fill gTrack by calling Begin. From then on FrameTrackMouse and
// FrameTrackKey take the input, and they return true for an event that the tracking has used up.
// They work out a rectangle with Tracked and apply it with Place, or follow a held caption button
// and send its command on release. EndTrack empties the state, so whatever is needed afterwards
// has to be copied out of gTrack first.
enum class Mode { None, Mouse, Button, Keyboard };

struct FrameTrack {
  HWND hwnd = nullptr;
  Mode mode = Mode::None;
  int hit = HTNOWHERE;  // HTCAPTION to move, an edge to size, or the button held down
  POINT start{};        // screen point where the tracking began
  RECT startRect{};     // the window's rectangle then, in its parent's client coordinates
  // Whether the held button shows as pressed: true from the start, false while the pointer is off
  // it.
  bool buttonDown = false;
};
FrameTrack gTrack;

// How far one arrow key moves or sizes the frame.
constexpr int kKeyStep = 8;

// The edge and corner codes run without a gap from HTLEFT (10) to HTBOTTOMRIGHT (17), so a range
// test covers them all.
bool IsSizingEdge(int hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }

// The system's minimum goes in first and the window may change it while handling the message; one
// that leaves the structure alone keeps the system's values.
SIZE MinimumTrackSize(HWND hwnd) {
  MINMAXINFO limits{};
  limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  limits.ptMaxTrackSize = POINT{32767, 32767};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  return SIZE{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
}

// A window without a record gives an empty rectangle at (0, 0).
RECT RectInParent(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record ? record->rect : RECT{};
}

// The rectangle after the caption (or an edge) moved by dx, dy; edges stop at the minimum size.
RECT Tracked(const RECT& r, int hit, int dx, int dy, SIZE minimum) {
  if (hit == HTCAPTION) return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  RECT n = r;
  // The opposite edge stays fixed and limits the moving one. With left 100, right 300 and a
  // minimum width of 120, a dx of 150 gives min(250, 180) = 180. A corner matches one horizontal
  // and one vertical test, so both of its edges move.
  if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT) n.left = std::min(r.left + dx, r.right - minimum.cx);
  if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT) n.right = std::max(r.right + dx, r.left + minimum.cx);
  if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT) n.top = std::min(r.top + dy, r.bottom - minimum.cy);
  if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) n.bottom = std::max(r.bottom + dy, r.top + minimum.cy);
  return n;
}

// Leaves the window alone when nothing changes, as when the pointer moves on past the minimum
// size.
void Place(HWND hwnd, const RECT& r) {
  RECT now = RectInParent(hwnd);
  if (now.left == r.left && now.top == r.top && now.right == r.right && now.bottom == r.bottom) return;
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FollowPointer(const POINT& screen) {
  int dx = screen.x - gTrack.start.x, dy = screen.y - gTrack.start.y;
  if (gTrack.hit == HTNOWHERE) return;  // keyboard sizing before an arrow chose the edge
  // Measured from the starting rectangle, not the present one: an edge stopped at the minimum then
  // meets the pointer again where it left it, instead of drifting by the distance lost.
  Place(gTrack.hwnd, Tracked(gTrack.startRect, gTrack.hit, dx, dy, MinimumTrackSize(gTrack.hwnd)));
}

void EndTrack() { gTrack = FrameTrack{}; }

// Replaces whatever was tracked before. gTrack is filled before the repaint so that
// PressedCaptionButton already reports the button as down.
void Begin(HWND hwnd, Mode mode, int hit, const POINT& screen) {
  gTrack = FrameTrack{hwnd, mode, hit, screen, RectInParent(hwnd), mode == Mode::Button};
  if (mode == Mode::Button) PaintNonClient(hwnd);
}

// Relative to the window's outer corner, frame included, not to its client area.
POINT WindowPoint(HWND hwnd, const POINT& screen) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{screen.x - r.left, screen.y - r.top};
}

POINT ScreenPoint(HWND hwnd, int x, int y) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{r.left + x, r.top + y};
}

// The caption of a maximized window matches no branch, so pressing it does nothing. The system
// menu and the scroll bars are handed on without touching gTrack.
void Press(HWND hwnd, int hit, const POINT& screen) {
  if (hit == HTCAPTION && !IsZoomed(hwnd)) {
    Begin(hwnd, Mode::Mouse, hit, screen);
  } else if (IsSizingEdge(hit)) {
    Begin(hwnd, Mode::Mouse, hit, screen);
  } else if (hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTCLOSE) {
    Begin(hwnd, Mode::Button, hit, screen);
  } else if (hit == HTSYSMENU) {
    CaptionLayout layout = LayOutCaption(hwnd);
    TrackSystemMenu(hwnd, ScreenPoint(hwnd, layout.systemMenu.left, layout.systemMenu.bottom));
  } else if (hit == HTVSCROLL || hit == HTHSCROLL) {
    ScrollBarMouse(hwnd, WM_LBUTTONDOWN, WindowPoint(hwnd, screen));
  }
}

LPCSTR CursorForHit(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return IDC_ARROW;
  }
}

}  // namespace

// Gives HTNOWHERE for other windows, and also while the pointer has slid off the held button.
int PressedCaptionButton(HWND hwnd) {
  return gTrack.hwnd == hwnd && gTrack.mode == Mode::Button && gTrack.buttonDown ? gTrack.hit : HTNOWHERE;
}

LRESULT NonClientMouseDefault(HWND hwnd, UINT message, WPARAM hitCode, LPARAM lParam) {
  // The halves are sign-extended because screen coordinates can be negative on a monitor left of
  // or above the primary one: 0xFFF6 has to become -10, not 65526.
  POINT screen{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))), static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
  int hit = static_cast<int>(static_cast<short>(hitCode));
  switch (message) {
    case WM_NCHITTEST: return NonClientHitTest(hwnd, WindowPoint(hwnd, screen));
    case WM_NCLBUTTONDOWN: Press(hwnd, hit, screen); return 0;
    // A double click on the caption switches between maximized and restored if the window has a
    // maximize box; without one it only restores a minimized window. On any part but the caption
    // and the system menu it counts as another press, so quick clicks on a scroll bar or button
    // are not lost.
    case WM_NCLBUTTONDBLCLK: {
      DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
      if (hit == HTCAPTION && (style & WS_MAXIMIZEBOX))
        SendMessage(hwnd, WM_SYSCOMMAND, (IsZoomed(hwnd) || IsIconic(hwnd)) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      else if (hit == HTCAPTION && IsIconic(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
      else if (hit == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
      else if (hit != HTCAPTION) Press(hwnd, hit, screen);
      return 0;
    }
    default: return 0;
  }
}

bool FrameTrackMouse(UINT message, const POINT& screen) {
  if (!gTrack.hwnd) return false;
  // The window may have been destroyed in the middle of the tracking; the stale state is dropped
  // and the event goes on to others.
  if (!IsWindow(gTrack.hwnd)) {
    EndTrack();
    return false;
  }
  HWND hwnd = gTrack.hwnd;
  SetCursor(LoadCursor(nullptr, CursorForHit(gTrack.hit)));
  switch (gTrack.mode) {
    case Mode::Mouse:
    case Mode::Keyboard:
      // The window follows each move at once, so ending has nothing left to place. In keyboard
      // mode no button is held, so a press ends the tracking as well as a release.
      if (message == WM_MOUSEMOVE) FollowPointer(screen);
      else if (message == WM_LBUTTONUP || (gTrack.mode == Mode::Keyboard && message == WM_LBUTTONDOWN)) EndTrack();
      return true;
    case Mode::Button: {
      bool over = NonClientHitTest(hwnd, WindowPoint(hwnd, screen)) == gTrack.hit;
      if (message == WM_LBUTTONUP) {
        int hit = gTrack.hit;
        // Ended before the repaint, so that the button is no longer reported as pressed, and
        // before the command, whose handler may destroy the window or start a new tracking.
        EndTrack();
        PaintNonClient(hwnd);
        if (over) SendMessage(hwnd, WM_SYSCOMMAND, CaptionButtonCommand(hwnd, hit), MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
      } else if (over != gTrack.buttonDown) {
        // Repaints only when the pointer crosses the button's border, not on every move.
        gTrack.buttonDown = over;
        PaintNonClient(hwnd);
      }
      return true;
    }
    default: return false;
  }
}

void BeginKeyboardMoveSize(HWND hwnd, UINT command) {
  // A maximized window can be neither moved nor sized; a minimized one can only be moved.
  if (IsZoomed(hwnd) || (command == SC_SIZE && IsIconic(hwnd))) return;
  POINT cursor;
  GetCursorPos(&cursor);
  // HTNOWHERE leaves the edge open until the first arrow key chooses it.
  Begin(hwnd, Mode::Keyboard, command == SC_MOVE ? HTCAPTION : HTNOWHERE, cursor);
}

bool FrameTrackKey(int virtualKey, bool down) {
  if (!gTrack.hwnd) return false;
  if (!IsWindow(gTrack.hwnd)) {
    EndTrack();
    return false;
  }
  // Releases are swallowed too, so that nobody else sees half of a key stroke.
  if (!down) return true;
  if (virtualKey == VK_ESCAPE) {
    HWND hwnd = gTrack.hwnd;
    // Copied first, because EndTrack clears them. Escape lets go of a held button without sending
    // its command, and otherwise puts the window back where the tracking began.
    RECT back = gTrack.startRect;
    Mode mode = gTrack.mode;
    EndTrack();
    if (mode == Mode::Button) PaintNonClient(hwnd);
    else Place(hwnd, back);
    return true;
  }
  // While the mouse drags or holds a button, keys other than Escape are swallowed without effect.
  if (gTrack.mode != Mode::Keyboard) return true;
  if (virtualKey == VK_RETURN) {
    EndTrack();
    return true;
  }
  int dx = virtualKey == VK_LEFT ? -kKeyStep : virtualKey == VK_RIGHT ? kKeyStep : 0;
  int dy = virtualKey == VK_UP ? -kKeyStep : virtualKey == VK_DOWN ? kKeyStep : 0;
  if (!dx && !dy) return true;
  // Sizing by keys: the first arrow picks the edge that moves.
  if (gTrack.hit == HTNOWHERE) gTrack.hit = dx < 0 ? HTLEFT : dx > 0 ? HTRIGHT : dy < 0 ? HTTOP : HTBOTTOM;
  // Each key is a step from the present rectangle, unlike the mouse: three presses of Right move a
  // left edge from 100 to 124, where steps from startRect would stay at 108.
  RECT now = RectInParent(gTrack.hwnd);
  Place(gTrack.hwnd, Tracked(now, gTrack.hit, dx, dy, MinimumTrackSize(gTrack.hwnd)));
  return true;
}

void TrackSystemMenu(HWND hwnd, POINT screen) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu) return;
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  bool zoomed = IsZoomed(hwnd), iconic = IsIconic(hwnd);
  auto enable = [menu](UINT command, bool on) { EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  // The items are set anew at each opening, since the window's state may have changed. A minimized
  // window gets Restore and Move, and Maximize if its style has the box, but neither Size nor
  // Minimize.
  enable(SC_RESTORE, zoomed || iconic);
  enable(SC_MOVE, !zoomed);
  enable(SC_SIZE, !zoomed && !iconic && (style & WS_THICKFRAME));
  enable(SC_MINIMIZE, !iconic && (style & WS_MINIMIZEBOX));
  enable(SC_MAXIMIZE, !zoomed && (style & WS_MAXIMIZEBOX));
  TrackMenuPosting(menu, screen.x, screen.y, hwnd, WM_SYSCOMMAND);
}

LPCSTR NonClientCursor(int hit) { return CursorForHit(hit); }
