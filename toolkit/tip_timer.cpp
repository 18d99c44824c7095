/*
 * Implements the timer interface with window timers and shares one instance of it.
 */
#include "toolkit/tip_timer.h"

namespace {

class SystemTimer : public TipTimer {
 public:
  // With no callback given, the timer arrives as WM_TIMER at the window.
  UINT Start(HWND hwnd, UINT id, UINT elapseMs) override { return ::SetTimer(hwnd, id, elapseMs, nullptr); }
  void Stop(HWND hwnd, UINT id) override { ::KillTimer(hwnd, id); }
};

}  // namespace

TipTimer& SystemTipTimer() {
  static SystemTimer timer;
  return timer;
}
