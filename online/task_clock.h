// The clock of the connections' idle, keep-alive and retry watches: the tick count, or a clock
// that a test puts in its place to step through pauses and idle times.
#pragma once

#include "platform/win/windows.h"

class TaskClock {
 public:
  static DWORD Now();
  // Null restores the tick count.
  static void Set(DWORD (*now)());
};

// A millisecond watch on the task clock.
class TaskWatch {
 public:
  TaskWatch() { Restart(); }
  void Restart() { start_ = TaskClock::Now(); }
  // Right across the wrap of the counter.
  DWORD Elapsed() const { return TaskClock::Now() - start_; }

 private:
  DWORD start_ = 0;
};
