// The window's geometry, painting, input and menu members, over the window layer's functions.
#include "platform/framework/dc.h"
#include "platform/framework/module.h"
#include "platform/framework/window.h"

// The object tree and the window layer's parent change together here. DetachFromParent runs while
// Parent still names the old parent. A null newParent leaves the window in no Children list.
void TWindow::SetParent(TWindow* newParent) {
  if (newParent == Parent) return;
  DetachFromParent();
  Parent = newParent;
  if (newParent) newParent->Children.push_back(this);
  // Without a handle only the object tree changes.
  if (HWindow) ::SetParent(HWindow, newParent ? newParent->HWindow : nullptr);
}

void TWindow::ForEach(const std::function<void(TWindow&)>& action) const {
  // The loop runs over a copy, so an action may add or remove children without upsetting the
  // iteration. The copy holds plain pointers, so an action must not delete a child whose turn is
  // still to come.
  std::vector<TWindow*> children = Children;
  for (TWindow* child : children) action(*child);
}

// Goes over the live list and stops at the first match, so the test must not change Children. The
// answer is null when no child passes.
TWindow* TWindow::FirstThat(const std::function<bool(TWindow&)>& test) const {
  for (TWindow* child : Children)
    if (test(*child)) return child;
  return nullptr;
}

TRect TWindow::GetClientRect() const {
  TRect r;
  ::GetClientRect(HWindow, &r);
  return r;
}

// Screen coordinates, unlike GetClientRect, whose left and top are zero.
TRect TWindow::GetWindowRect() const {
  TRect r;
  ::GetWindowRect(HWindow, &r);
  return r;
}

void TWindow::ClientToScreen(TPoint& point) const { ::ClientToScreen(HWindow, &point); }
void TWindow::ScreenToClient(TPoint& point) const { ::ScreenToClient(HWindow, &point); }

bool TWindow::MoveWindow(int x, int y, int w, int h, bool repaint) {
  if (!HWindow) {
    // Before the handle exists the position is what Create uses.
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
    return true;
  }
  // From here on Attr keeps its earlier values; only the real window moves.
  return ::MoveWindow(HWindow, x, y, w, h, repaint);
}

bool TWindow::MoveWindow(const TRect& rect, bool repaint) { return MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint); }

bool TWindow::SetWindowPos(HWND insertAfter, const TRect& rect, UINT flags) {
  return ::SetWindowPos(HWindow, insertAfter, rect.left, rect.top, rect.Width(), rect.Height(), flags);
}

void TWindow::Invalidate(bool erase) { ::InvalidateRect(HWindow, nullptr, erase); }
void TWindow::InvalidateRect(const TRect& rect, bool erase) { ::InvalidateRect(HWindow, &rect, erase); }
void TWindow::Validate() { ::ValidateRect(HWindow, nullptr); }
void TWindow::ValidateRect(const TRect& rect) { ::ValidateRect(HWindow, &rect); }
void TWindow::UpdateWindow() { ::UpdateWindow(HWindow); }

void TWindow::ScrollWindow(int dx, int dy, const TRect* scroll, const TRect* clip) { ::ScrollWindow(HWindow, dx, dy, scroll, clip); }

HWND TWindow::SetFocus() { return ::SetFocus(HWindow); }
HWND TWindow::SetCapture() { return ::SetCapture(HWindow); }
void TWindow::ReleaseCapture() { ::ReleaseCapture(); }

int TWindow::SetScrollPos(int bar, int pos, bool redraw) { return ::SetScrollPos(HWindow, bar, pos, redraw); }
int TWindow::GetScrollPos(int bar) const { return ::GetScrollPos(HWindow, bar); }
void TWindow::SetScrollRange(int bar, int min, int max, bool redraw) { ::SetScrollRange(HWindow, bar, min, max, redraw); }
void TWindow::GetScrollRange(int bar, int& min, int& max) const { ::GetScrollRange(HWindow, bar, &min, &max); }

HMENU TWindow::GetMenu() const { return ::GetMenu(HWindow); }
bool TWindow::SetMenu(HMENU menu) { return ::SetMenu(HWindow, menu); }
void TWindow::DrawMenuBar() { ::DrawMenuBar(HWindow); }
HMENU TWindow::GetSystemMenu(bool revert) const { return ::GetSystemMenu(HWindow, revert); }

bool TWindow::SetCursor(TModule* module, TResId resId) {
  // A zero resId clears the cursor, after which HandleDisplayMessage leaves WM_SETCURSOR
  // unanswered. A null module loads with a null instance, which is how Windows names its
  // predefined cursors.
  HCursor = resId ? ::LoadCursor(module ? module->GetInstance() : nullptr, resId) : nullptr;
  if (!HWindow) return HCursor != nullptr || !resId;
  // The new cursor shows at once when the mouse is over the client area.
  POINT p;
  ::GetCursorPos(&p);
  if (HCursor && ::WindowFromPoint(p) == HWindow) ::SetCursor(HCursor);
  return HCursor != nullptr;
}

// True means the message is answered and result is set. False leaves result untouched and the
// message to the caller.
bool TWindow::HandleDisplayMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A control of another class paints, erases and sets its cursor its own way.
  if (DefaultProc) return false;
  switch (msg) {
    case WM_PAINT: {
      // The paint context must come first, since the rectangle and the erase flag are read from
      // its Ps, and it must last until Paint returns.
      TPaintDC dc(HWindow);
      TRect rect(dc.Ps.rcPaint);
      Paint(dc, dc.Ps.fErase, rect);
      result = 0;
      return true;
    }
    case WM_ERASEBKGND: {
      // None declines the message. Transparent claims it without painting, so what is already
      // there stays. Another colour fills the whole client area.
      if (BkgndColor == TColor::None) return false;
      if (BkgndColor != TColor::Transparent) {
        TDC dc(reinterpret_cast<HDC>(wParam));
        dc.FillRect(GetClientRect(), TBrush(BkgndColor));
      }
      result = 1;
      return true;
    }
    case WM_SETCURSOR:
      // A child's WM_SETCURSOR can be passed up to its parent, so wParam is compared to keep this
      // cursor off other windows. The hit code is signed: 0xFFFF must read as -1, not 65535.
      if (!HCursor || reinterpret_cast<HWND>(wParam) != HWindow || static_cast<short>(LOWORD(static_cast<DWORD>(lParam))) != HTCLIENT)
        return false;
      ::SetCursor(HCursor);
      result = TRUE;
      return true;
    default:
      return false;
  }
}

bool TWindow::TranslateAccelerators(MSG& msg) {
  // The table is loaded at the first message that needs it and then kept in HAccel.
  if (!HAccel && Attr.AccelTable) {
    TModule* module = GetModule();
    HAccel = ::LoadAccelerators(module ? module->GetInstance() : nullptr, Attr.AccelTable);
  }
  // True means the key was consumed, even when its menu command is grayed and no WM_COMMAND was
  // sent.
  return HAccel && HWindow && ::TranslateAccelerator(HWindow, HAccel, &msg);
}
