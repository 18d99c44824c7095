// The tip window's timer, behind an interface so that tests run the delays on a clock of their
// own instead of waiting for them.
#pragma once

#include "platform/win/windows.h"

class TipTimer {
 public:
  virtual ~TipTimer() = default;
  // Answers the timer's id, 0 when none could be set.
  virtual UINT Start(HWND hwnd, UINT id, UINT elapseMs) = 0;
  virtual void Stop(HWND hwnd, UINT id) = 0;
};

// The window timers of the platform.
TipTimer& SystemTipTimer();
