/*
 * Adds up milliseconds over start and stop periods: Start notes the current count, Stop adds the
 * difference to the total, and Elapsed includes a period still open.
 */
#include "foundation/stopwatch.h"

#include "platform/win/win_timer.h"

DWORD Stopwatch::Now() {
  TIMERINFO info;
  return TimerCount(&info) ? info.dwmsSinceStart : GetTickCount();
}

Stopwatch::Stopwatch(bool startNow) {
  if (startNow) Start();
}

void Stopwatch::Start() {
  if (running) return;
  start = Now();
  running = true;
}

void Stopwatch::Stop() {
  if (!running) return;
  accumulated += Now() - start;
  running = false;
}

void Stopwatch::Clear() {
  running = false;
  accumulated = 0;
}

void Stopwatch::Restart() {
  // Clear must come first, since Start returns at once while running is set.
  Clear();
  Start();
}

// Unsigned differences stay right across the wrap of the counter.
DWORD Stopwatch::Elapsed() const { return accumulated + (running ? Now() - start : 0); }
