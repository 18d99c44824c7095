// Periodic objects of the program, all served by one shared one-second platform timer that
// runs only while some WinTimer exists. A timer fires at the first shared tick at or after its
// due time, so intervals below a second behave as a second.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/windows.h"

class WinTimer {
 public:
  // Milliseconds, at least 1; 0 throws an internal error. Throws 4291 when the platform has
  // no timer to give.
  explicit WinTimer(std::uint16_t interval);
  virtual ~WinTimer();
  WinTimer(const WinTimer&) = delete;
  WinTimer& operator=(const WinTimer&) = delete;

  virtual void OnTimer(DWORD now);
  // Restarts the period from now.
  void ResetDue();
  void FireIfDue();
  // Whether a timer due at `due` fires at tick `now`; right across the wrap of the tick count.
  static bool IsDue(DWORD now, DWORD due) { return static_cast<LONG>(now - due) >= 0; }

  std::uint16_t GetInterval() const { return interval; }
  DWORD GetDue() const { return due; }

 private:
  std::uint16_t interval;
  DWORD due;
};

class WinTimerStatics {
 public:
  static void Add(WinTimer* timer);
  static void Remove(WinTimer* timer);
  // The id of the shared platform timer, 0 while none runs.
  static UINT TimerId();
};

void WinTimerProc(HWND hwnd, UINT message, UINT id, DWORD time);
void ResetWinTimerStatics();
