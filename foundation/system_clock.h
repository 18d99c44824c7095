// The machine's clock, read as its local date and time and as seconds since 1970 GMT.
#pragma once

#include <cstdint>

struct ClockReading {
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
};

ClockReading ReadLocalClock();
std::int64_t ReadGmtClockSeconds();
