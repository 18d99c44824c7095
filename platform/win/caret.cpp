// The caret: one for the program, owned by one window, blinking by inverting its rectangle.
#include <QTimer>

#include "platform/win/message_queue_internal.h"
#include "platform/win/window_host.h"
#include "platform/win/win_paint.h"

namespace {

// A fresh Caret{} has no owner and counts as hidden once, which is the state after DestroyCaret.
struct Caret {
  HWND owner = nullptr;
  int width = 0;
  int height = 0;
  POINT pos;
  int hidden = 1;  // made hidden; ShowCaret counts down, HideCaret up
  bool drawn = false;
};

Caret gCaret;
UINT gBlinkTime = 530;

// Inverting the same rectangle twice restores the pixels, so this both draws and erases. Position
// and size must therefore stay unchanged while drawn is true.
void Toggle() {
  if (!gCaret.owner || !IsWindow(gCaret.owner)) return;
  HDC dc = GetDC(gCaret.owner);
  PatBlt(dc, gCaret.pos.x, gCaret.pos.y, gCaret.width, gCaret.height, DSTINVERT);
  ReleaseDC(gCaret.owner, dc);
  gCaret.drawn = !gCaret.drawn;
}

QTimer* Blinker() {
  static QTimer* timer = nullptr;
  if (!timer) {
    timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [] {
      if (gCaret.owner && gCaret.hidden == 0) Toggle();
    });
    // Clearing the pointer lets a later call make a new timer instead of using the deleted one.
    AtPlatformShutdown([] {
      delete timer;
      timer = nullptr;
    });
  }
  return timer;
}

void Undraw() {
  if (gCaret.drawn) Toggle();
}

void Redraw() {
  if (!gCaret.owner || gCaret.hidden != 0) return;
  if (!gCaret.drawn) Toggle();
  // Starting again restarts the interval, so a caret that has just moved stays visible for a full
  // blink time.
  Blinker()->start(static_cast<int>(gBlinkTime));
}

// Also true when hwnd is an ancestor of the caret's owner.
bool OwnedBy(HWND hwnd) { return gCaret.owner && (gCaret.owner == hwnd || IsChild(hwnd, gCaret.owner)); }

}  // namespace

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  // The old caret is erased with its own geometry before gCaret is overwritten.
  DestroyCaret();
  gCaret = Caret{};
  gCaret.owner = hwnd;
  gCaret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  gCaret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  return TRUE;
}

BOOL DestroyCaret() {
  if (!gCaret.owner) return FALSE;
  Undraw();
  Blinker()->stop();
  gCaret = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  if (!gCaret.owner || (hwnd && hwnd != gCaret.owner)) return FALSE;
  // Hides nest: after CreateCaret and two HideCaret calls the count is 3, so three ShowCaret calls
  // are needed. It never drops below zero.
  if (gCaret.hidden > 0) --gCaret.hidden;
  Redraw();
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  if (!gCaret.owner || (hwnd && hwnd != gCaret.owner)) return FALSE;
  ++gCaret.hidden;
  Undraw();
  Blinker()->stop();
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!gCaret.owner) return FALSE;
  if (gCaret.pos.x == x && gCaret.pos.y == y) return TRUE;
  // Must precede the new position, or the inversion would miss the pixels drawn at the old one.
  Undraw();
  gCaret.pos = POINT{x, y};
  Redraw();
  return TRUE;
}

BOOL GetCaretPos(POINT* point) {
  if (!point) return FALSE;
  *point = gCaret.pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return gBlinkTime; }

BOOL SetCaretBlinkTime(UINT milliseconds) {
  // Zero restores the default. A running timer takes up the new time at the next Redraw.
  gBlinkTime = milliseconds ? milliseconds : 530;
  return TRUE;
}

void HideCaretFor(HWND hwnd) {
  if (!OwnedBy(hwnd)) return;
  // The timer may keep running, since its handler does nothing while the count is above zero.
  ++gCaret.hidden;
  Undraw();
}

void ShowCaretFor(HWND hwnd) {
  if (!OwnedBy(hwnd) || gCaret.hidden == 0) return;
  --gCaret.hidden;
  Redraw();
}

// Drops the caret without inverting it back, and only for the owner itself, not its ancestors.
void ForgetCaretWindow(HWND hwnd) {
  if (gCaret.owner != hwnd) return;
  Blinker()->stop();
  gCaret = Caret{};
}
