// The machine's own local time zone, as a new settings file records it.
#pragma once

struct SystemTimeZone {
  int minutesFromGmt;  // the standard (not daylight saving) offset, east positive
  bool observesDst;
};

// Read from the C library's local zone (TZ or the system's zone) for the current year.
SystemTimeZone LocalSystemTimeZone();
