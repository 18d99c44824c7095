// A window's own scroll bars: their ranges and positions, and the mouse on them. The bar sends
// its codes and leaves the thumb where the program puts it.
#include <QTimer>

#include <algorithm>

#include "platform/win/message_queue_internal.h"
#include "platform/win/scroll_bar_layout.h"
#include "platform/win/window_host.h"
#include "platform/win/win_scroll.h"

namespace {

enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// The mouse press now being followed; a null hwnd means there is none. The point is kept in window
// coordinates so that the repeat timer can test it without a new mouse message.
struct Tracking {
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  Part part = Part::None;
  POINT lastWindowPoint;
  int grabOffset = 0;  // where in the thumb the press was
  int trackPos = 0;
};
Tracking gTracking;

// Right and bottom edges lie outside, so two parts that share an edge never both claim a point.
bool Inside(const RECT& r, const POINT& p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// lParam is 0 for a window's own bar, which is how the receiver tells it from a scroll bar control
// that passes its handle.
void Send(HWND hwnd, int bar, UINT code, int pos) {
  SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
}

// The part under a point; the page areas lie between the arrows and the thumb.
Part PartAt(const ScrollBarLayout& layout, int bar, const POINT& p) {
  if (!Inside(layout.bar, p)) return Part::None;
  if (Inside(layout.lineUp, p)) return Part::LineUp;
  if (Inside(layout.lineDown, p)) return Part::LineDown;
  // Without a thumb there is nothing to page towards, so the stretch between the arrows is dead.
  if (!layout.hasThumb) return Part::None;
  if (Inside(layout.thumb, p)) return Part::Thumb;
  bool before = bar == SB_VERT ? p.y < layout.thumb.top : p.x < layout.thumb.left;
  return before ? Part::PageUp : Part::PageDown;
}

UINT CodeOf(Part part) {
  switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::LineDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
  }
}

// Holding the button on an arrow or a page area repeats, while the mouse stays on that part.
QTimer* Repeater() {
  // Made at first use and deleted at platform shutdown; the pointer is cleared there so that a
  // later call would make a new timer instead of using the deleted one.
  static QTimer* timer = nullptr;
  if (!timer) {
    timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [] {
      Tracking& t = gTracking;
      // The window can be destroyed while the button is held, and then no further message may go
      // to it.
      if (!t.hwnd || !IsWindow(t.hwnd)) {
        timer->stop();
        return;
      }
      // The press starts the timer with 400 ms; from the first tick on the repeats follow every 50
      // ms.
      timer->setInterval(50);
      // The layout is taken afresh at each tick, because the program moves the thumb in answer.
      // Once the thumb arrives under a resting mouse the part there is no longer the page area,
      // and paging pauses.
      if (PartAt(LayOutScrollBar(t.hwnd, t.bar), t.bar, t.lastWindowPoint) == t.part) Send(t.hwnd, t.bar, CodeOf(t.part), 0);
    });
    AtPlatformShutdown([] {
      delete timer;
      timer = nullptr;
    });
  }
  return timer;
}

int ThumbPosFor(const Tracking& t, const POINT& p) {
  ScrollBarLayout layout = LayOutScrollBar(t.hwnd, t.bar);
  WindowState* state = StateOf(t.hwnd);
  // With the window state or the thumb gone, the last position reported stands.
  if (!state || !layout.hasThumb) return t.trackPos;
  const ScrollBarState& s = state->bars[t.bar];
  bool vertical = t.bar == SB_VERT;
  int start = vertical ? layout.track.top : layout.track.left;
  int length = vertical ? layout.track.bottom - layout.track.top : layout.track.right - layout.track.left;
  int thumb = vertical ? layout.thumb.bottom - layout.thumb.top : layout.thumb.right - layout.thumb.left;
  int at = (vertical ? p.y : p.x) - t.grabOffset - start;
  // A thumb that fills the track has nowhere to go, and the division below would be by zero or
  // less.
  if (length <= thumb) return s.min;
  at = std::clamp(at, 0, length - thumb);
  // Scales the thumb's travel to the range, rounded to the nearest position. With a track from 100
  // to 300, a thumb of 20, a grab offset of 5 and the range 0 to 100, a mouse at 196 gives at = 91
  // of 180, and (9100 + 90) / 180 = 51. The product is formed in 64 bits because a wide range
  // would overflow an int.
  return s.min + static_cast<int>((static_cast<long long>(at) * (s.max - s.min) + (length - thumb) / 2) / (length - thumb));
}

ScrollBarState* BarOf(HWND hwnd, int bar) {
  WindowState* state = StateOf(hwnd);
  // Just the two single bars have a state here; SB_CTL and SB_BOTH give nullptr, which callers
  // turn into 0 or FALSE.
  if (!state || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return &state->bars[bar];
}

void SetBarShown(HWND hwnd, int bar, bool show) {
  // A bar that is neither SB_VERT nor SB_HORZ stands for both.
  DWORD bits = bar == SB_VERT ? WS_VSCROLL : bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL | WS_HSCROLL;
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD wanted = show ? (style | bits) : (style & ~bits);
  if (wanted != style) SetWindowLong(hwnd, GWL_STYLE, static_cast<LPARAM>(wanted));
}

}  // namespace

bool ScrollBarMouse(HWND hwnd, UINT message, const POINT& windowPoint) {
  if (message != WM_LBUTTONDOWN) return false;
  for (int bar : {SB_VERT, SB_HORZ}) {
    ScrollBarLayout layout = LayOutScrollBar(hwnd, bar);
    if (!layout.present) continue;
    Part part = PartAt(layout, bar, windowPoint);
    if (part == Part::None) {
      // A press on a dead part of the bar still belongs to the bar and is reported as handled,
      // though nothing is tracked.
      if (Inside(layout.bar, windowPoint)) return true;
      continue;
    }
    gTracking = Tracking{hwnd, bar, part, windowPoint, 0, 0};
    if (part == Part::Thumb) {
      // Keeping the distance from the thumb's edge to the mouse stops the thumb from jumping when
      // the drag begins.
      gTracking.grabOffset = bar == SB_VERT ? windowPoint.y - layout.thumb.top : windowPoint.x - layout.thumb.left;
      // A click on the thumb without a move thus ends by reporting the position the bar already
      // had.
      gTracking.trackPos = BarOf(hwnd, bar)->pos;
      return true;
    }
    Send(hwnd, bar, CodeOf(part), 0);
    Repeater()->start(400);
    return true;
  }
  return false;
}

// Returns true as long as a press is being followed, whatever the message, so the caller knows the
// mouse belongs to the bar.
bool ScrollBarTrack(UINT message, const POINT& screen) {
  Tracking& t = gTracking;
  if (!t.hwnd) return false;
  if (!IsWindow(t.hwnd)) {
    t = Tracking{};
    Repeater()->stop();
    return false;
  }
  RECT window;
  GetWindowRect(t.hwnd, &window);
  POINT p{screen.x - window.left, screen.y - window.top};
  t.lastWindowPoint = p;
  if (message == WM_MOUSEMOVE && t.part == Part::Thumb) {
    int pos = ThumbPosFor(t, p);
    // Mouse moves too small to change the position send nothing.
    if (pos != t.trackPos) {
      t.trackPos = pos;
      Send(t.hwnd, t.bar, SB_THUMBTRACK, pos);
    }
  } else if (message == WM_LBUTTONUP) {
    // The record is copied and cleared before anything is sent, because the handlers may destroy
    // the window or start something new with the mouse. For the same reason the window is checked
    // again before SB_ENDSCROLL.
    Tracking ended = t;
    t = Tracking{};
    Repeater()->stop();
    if (ended.part == Part::Thumb) Send(ended.hwnd, ended.bar, SB_THUMBPOSITION, ended.trackPos);
    if (IsWindow(ended.hwnd)) Send(ended.hwnd, ended.bar, SB_ENDSCROLL, 0);
  }
  return true;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  // A scroll bar control keeps its own state.
  if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
  ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return 0;
  int old = s->pos;
  s->pos = std::clamp(pos, std::min(s->min, s->max), std::max(s->min, s->max));
  if (redraw && s->pos != old) PaintNonClient(hwnd);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
  ScrollBarState* s = BarOf(hwnd, bar);
  return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  if (bar == SB_CTL) {
    // A negative min survives the trip through WPARAM: the control casts it back to a signed
    // value, so -5 arrives as -5.
    SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(min), max);
    return IsWindow(hwnd);
  }
  ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return FALSE;
  s->min = min;
  s->max = max;
  s->pos = std::clamp(s->pos, std::min(min, max), std::max(min, max));
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // An empty range hides the bar and a real one shows it, by way of the window style.
  SetBarShown(hwnd, bar, min != max);
  // Paints here just when the style stayed as it was, so the bar was neither shown nor hidden by
  // this call.
  if (redraw && style == static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE))) PaintNonClient(hwnd);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  if (bar == SB_CTL) {
    SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(min), reinterpret_cast<LPARAM>(max));
    return IsWindow(hwnd);
  }
  ScrollBarState* s = BarOf(hwnd, bar);
  if (!s) return FALSE;
  if (min) *min = s->min;
  if (max) *max = s->max;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  // A control is a window of its own and has no style bit to switch here.
  if (!IsWindow(hwnd) || bar == SB_CTL) return FALSE;
  SetBarShown(hwnd, bar, show);
  return TRUE;
}
