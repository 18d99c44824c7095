#include "foundation/system_clock.h"

#include <ctime>

ClockReading ReadLocalClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          // A leap second reads as the last ordinary second of its minute.
          local.tm_sec > 59 ? 59 : local.tm_sec};
}

std::int64_t ReadGmtClockSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }
