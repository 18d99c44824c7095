#include "foundation/system_clock.h"

#include <ctime>

#include "platform/win/dos_files.h"

ClockReading ReadLocalClock() {
  DosDate date;
  DosTime time;
  GetDosDateTime(date, time);
  // A leap second reads as the last ordinary second of its minute.
  return {date.year, date.month, date.day, time.hour, time.minute, time.second > 59 ? 59 : time.second};
}

std::int64_t ReadGmtClockSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }
