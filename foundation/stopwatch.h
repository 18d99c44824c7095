// A millisecond stopwatch over the system's milliseconds since start.
#pragma once

#include "platform/win/windows.h"

class Stopwatch {
 public:
  explicit Stopwatch(bool start = false);

  void Start();
  void Stop();
  void Clear();
  void Restart();
  DWORD Elapsed() const;
  static DWORD TicksPerSecond() { return 1000; }

 private:
  static DWORD Now();

  bool running = false;
  DWORD start = 0;
  DWORD accumulated = 0;
};
