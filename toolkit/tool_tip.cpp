/*
 * A popup window that is created once, stays hidden and is shown after a delay. SetTip stores and
 * measures the text and starts the delay; when it runs out, EvTimer calls Show, which starts the
 * same timer again for the display time, and the next tick hides the tip. The shown flag tells
 * EvTimer which of the two waits has ended. Hide stops either wait, and Reset also makes the next
 * request wait for the first delay again.
 */
#include "toolkit/tool_tip.h"

#include <cstring>
#include <string>

#include "foundation/app_services.h"
#include "foundation/product.h"
#include "platform/framework/dc.h"
#include "platform/win/windows.h"

namespace {

constexpr int kMaxPaintedChars = 50;

}  // namespace

DEFINE_RESPONSE_TABLE(TToolTip, TWindow, Response::Message<&TToolTip::EvTimer>(WM_TIMER))

TToolTip::TToolTip(TipTimer& timer) : TWindow(nullptr, ""), timer(timer) {
  Attr.Style = WS_POPUP | WS_BORDER;
  Attr.ExStyle = WS_EX_TOPMOST;
  Create();
}

TToolTip::~TToolTip() { StopTimer(); }

const char* TToolTip::GetClassName() {
  // Static, so that the returned pointer stays valid after the call.
  static const std::string name = std::string(kMakerWord) + kProductWord + ":Tooltip";
  return name.c_str();
}

void TToolTip::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  static const HBRUSH yellow = ::CreateSolidBrush(RGB(255, 255, 0));
  wndClass.hbrBackground = yellow;
}

bool TToolTip::MainWindowIsActive() {
  TWindow* main = GetMainWindow();
  return main && main->HWindow && ::GetActiveWindow() == main->HWindow;
}

void TToolTip::SetTip(const char* text) {
  // Hide leaves recentlyAsked set, so moving from one tip to another uses kNextDelayMs.
  Hide();
  ::SetWindowText(HWindow, text ? text : "");
  if (!text || !*text) return;
  {
    TClientDC dc(HWindow);
    // Paint selects the same font, so the measured size fits what it draws. A text of 100 by 13
    // pixels gives a window of 105 by 17.
    dc.SelectStockObject(ANSI_VAR_FONT);
    TSize extent = dc.GetTextExtent(text, static_cast<int>(std::strlen(text)));
    tipSize = TSize(extent.cx + 5, extent.cy + 4);
  }
  if (MainWindowIsActive()) {
    StartTimer(recentlyAsked ? kNextDelayMs : kFirstDelayMs);
    recentlyAsked = true;
  }
}

void TToolTip::Hide() {
  StopTimer();
  if (HWindow) ::ShowWindow(HWindow, SW_HIDE);
  shown = false;
}

void TToolTip::Reset() {
  Hide();
  recentlyAsked = false;
}

void TToolTip::StartTimer(UINT milliseconds) {
  // Both waits share one timer id, so the old wait ends before the new one begins.
  StopTimer();
  timerRunning = static_cast<std::int16_t>(timer.Start(HWindow, kTimerId, milliseconds));
}

void TToolTip::StopTimer() {
  if (!timerRunning) return;
  timer.Stop(HWindow, kTimerId);
  timerRunning = 0;
}

// Puts the tip below the cursor, then moves it back onto the screen. On a 1024 by 768 screen with
// the cursor at (1000, 750), a 100 by 20 tip would start at (998, 772); its right edge moves it to
// x = 922 and its bottom edge lifts it by 42 to y = 730, above the cursor.
TRect TToolTip::Placement(const TSize& size, const TPoint& cursor, const TSize& screen) {
  TRect rect(TPoint(cursor.x - 2, cursor.y + 22), size);
  if (rect.left < 0) {
    rect = TRect(TPoint(2, rect.top), size);
  } else if (rect.right > screen.cx) {
    rect = TRect(TPoint(screen.cx - 2 - size.cx, rect.top), size);
  }
  if (rect.bottom > screen.cy) {
    rect.top -= 42;
    rect.bottom -= 42;
  }
  return rect;
}

void TToolTip::Show() {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  TRect rect = Placement(tipSize, TPoint(cursor.x, cursor.y),
                         TSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)));
  ::SetWindowPos(HWindow, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
  ::ShowWindow(HWindow, SW_SHOWNA);
  UpdateWindow();
  shown = true;
  StartTimer(kShowMs);
}

void TToolTip::EvTimer(WPARAM, LPARAM) {
  // A WM_TIMER already in the queue can still arrive after the timer is stopped.
  if (!timerRunning) return;
  if (shown) {
    Reset();
  } else if (MainWindowIsActive()) {
    Show();
  }
}

void TToolTip::Paint(TDC& dc, bool, TRect&) {
  // GetWindowText cuts a longer text to 50 characters and the closing null.
  char text[kMaxPaintedChars + 1] = "";
  GetWindowText(text, sizeof text);
  TRect client = GetClientRect();
  dc.SelectStockObject(ANSI_VAR_FONT);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, -1, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
