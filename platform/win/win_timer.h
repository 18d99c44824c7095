// Window timers and the system's millisecond counters.
#pragma once

#include "platform/win/windows.h"

// A timer with a window posts WM_TIMER (wParam the id, lParam the procedure) to it; without a
// window it gets an id of its own and its procedure is called. At most one WM_TIMER of a timer
// waits in the queue at any time. Setting an existing id again restarts it with the new period.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

// Milliseconds since the layer started (wraps after 49.7 days).
DWORD GetTickCount();
DWORD GetCurrentTime();

struct TIMERINFO {
  DWORD dwSize = sizeof(TIMERINFO);
  DWORD dwmsSinceStart = 0;
  DWORD dwmsThisVM = 0;
};
BOOL TimerCount(TIMERINFO* info);
