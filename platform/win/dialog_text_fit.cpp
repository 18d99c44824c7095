// A dialog shows its whole texts: a wrapping static text that its set-up filled with more lines
// than the template gave it room for grows to hold them, and what lies below it moves down with
// the dialog's bottom edge; a push button narrower than its label grows into the free room
// beside it; a caption that the desktop's title bar would cut widens the dialog.
// The fonts here are not the ones the templates were drawn for.
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/button_metrics.h"
#include "platform/win/dialog_internal.h"
#include "platform/win/dialog_template.h"
#include "platform/win/toolkit_text.h"
#include "platform/win/windows.h"

namespace {

// Beside its title, a desktop's title bar holds the window's icon and the minimize, maximize and
// close buttons (many desktops show all three whatever the style asks for), each about a caption
// high, and the gaps between them: five caption heights in all.
constexpr int kTitleBarParts = 5;

std::string WindowTextOf(HWND window) {
  int length = GetWindowTextLength(window);
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// The width a title bar needs to show the whole title, in the desktop's font made bold, as
// title bars draw it.
int TitleBarWidth(const std::string& title) {
  QFont font = QGuiApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(BytesToQString(title)) + kTitleBarParts * GetSystemMetrics(SM_CYCAPTION);
}

bool WrapsText(HWND control) {
  char className[16] = {};
  GetClassName(control, className, sizeof className);
  if (lstrcmpi(className, "STATIC") != 0) return false;
  DWORD type = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & SS_TYPEMASK;
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
}

// The height the control's text needs at the control's width, in its own font.
int NeededHeight(HWND control, int width) {
  const std::string text = WindowTextOf(control);
  if (text.empty()) return 0;
  HDC dc = GetDC(control);
  HFONT old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  UINT flags = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS;
  if (GetWindowLong(control, GWL_STYLE) & SS_NOPREFIX) flags |= DT_NOPREFIX;
  DrawText(dc, text.c_str(), -1, &r, flags);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return r.bottom;
}

RECT RectInDialog(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool IsPushButton(HWND control) {
  char className[16] = {};
  GetClassName(control, className, sizeof className);
  if (lstrcmpi(className, "BUTTON") != 0) return false;
  DWORD type = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// The width a push button needs for its one-line label and its frame.
int NeededWidth(HWND button) {
  const std::string text = WindowTextOf(button);
  if (text.empty()) return 0;
  HDC dc = GetDC(button);
  HFONT old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(button, WM_GETFONT, 0, 0)));
  RECT r{0, 0, 0, 0};
  DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(button, dc);
  return r.right + 2 * kPushButtonTextMargin;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A push button whose label is wider than the substitute font lets it be grows by what is
// missing, half on each side, where that room is free: within the dialog, touching no control
// it did not touch, and within any control (a group box) that held it.
void WidenPushButtons(HWND dialog, const std::vector<HWND>& controls) {
  RECT client;
  GetClientRect(dialog, &client);
  for (HWND button : controls) {
    if (!IsPushButton(button)) continue;
    const RECT r = RectInDialog(dialog, button);
    const int missing = NeededWidth(button) - (r.right - r.left);
    if (missing <= 0) continue;
    const RECT wider{r.left - missing / 2, r.top, r.right + missing - missing / 2, r.bottom};
    bool free = Inside(wider, client);
    for (HWND other : controls) {
      // The dialog is not shown yet: its controls' own style says which will show.
      if (other == button || !free || !(GetWindowLong(other, GWL_STYLE) & WS_VISIBLE)) continue;
      const RECT o = RectInDialog(dialog, other);
      free = Inside(r, o) ? Inside(wider, o) : !Overlap(wider, o) || Overlap(r, o);
    }
    if (free) MoveWindow(button, wider.left, wider.top, wider.right - wider.left, wider.bottom - wider.top, TRUE);
  }
}

}  // namespace

void FitDialogTexts(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) controls.push_back(c);
  WidenPushButtons(dialog, controls);
  if (GetWindowLong(dialog, GWL_STYLE) & WS_CHILD) return;  // a page keeps its parent's size
  // From the top down, so that a grown text moves the texts below before they are measured.
  auto top = [dialog](HWND c) { return RectInDialog(dialog, c).top; };
  std::stable_sort(controls.begin(), controls.end(), [&](HWND a, HWND b) { return top(a) < top(b); });
  int grown = 0;
  for (HWND control : controls) {
    if (!WrapsText(control)) continue;
    RECT r = RectInDialog(dialog, control);
    int missing = NeededHeight(control, r.right - r.left) - (r.bottom - r.top);
    if (missing <= 0) continue;
    MoveWindow(control, r.left, r.top, r.right - r.left, r.bottom - r.top + missing, TRUE);
    for (HWND other : controls) {
      if (other == control) continue;
      RECT o = RectInDialog(dialog, other);
      if (o.top >= r.bottom) MoveWindow(other, o.left, o.top + missing, o.right - o.left, o.bottom - o.top, TRUE);
    }
    grown += missing;
  }
  if (grown <= 0) return;
  RECT window;
  GetWindowRect(dialog, &window);
  // A centred dialog stays centred on the same place.
  int y = (GetWindowLong(dialog, GWL_STYLE) & DS_CENTER) ? std::max(0, static_cast<int>(window.top) - grown / 2) : window.top;
  SetWindowPos(dialog, nullptr, window.left, y, window.right - window.left, window.bottom - window.top + grown,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void FitDialogCaption(HWND dialog) {
  const auto style = static_cast<DWORD>(GetWindowLong(dialog, GWL_STYLE));
  if ((style & WS_CHILD) || (style & WS_CAPTION) != WS_CAPTION) return;
  RECT window;
  GetWindowRect(dialog, &window);
  const int width = window.right - window.left;
  const int needed = std::min(TitleBarWidth(WindowTextOf(dialog)), static_cast<int>(GetSystemMetrics(SM_CXSCREEN)));
  const int extra = needed - width;
  if (extra <= 0) return;
  // The controls stay in the middle of the wider dialog, and the dialog on the same centre.
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r = RectInDialog(dialog, c);
    MoveWindow(c, r.left + extra / 2, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  SetWindowPos(dialog, nullptr, std::max(0, static_cast<int>(window.left) - extra / 2), window.top, needed,
               window.bottom - window.top, SWP_NOZORDER | SWP_NOACTIVATE);
}
