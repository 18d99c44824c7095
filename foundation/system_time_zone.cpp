#include "foundation/system_time_zone.h"

#include <ctime>

namespace {

// Local time of the 15th of the month in the current year.
std::tm MidMonth(int year, int month) {
  std::tm probe{};
  probe.tm_year = year;
  probe.tm_mon = month;
  probe.tm_mday = 15;
  probe.tm_hour = 12;
  probe.tm_isdst = -1;
  const std::time_t t = std::mktime(&probe);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace

SystemTimeZone LocalSystemTimeZone() {
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  // January and July: one of them is standard time in either hemisphere.
  const std::tm january = MidMonth(today.tm_year, 0);
  const std::tm july = MidMonth(today.tm_year, 6);
  const bool observes = january.tm_isdst > 0 || july.tm_isdst > 0;
  const std::tm& standard = january.tm_isdst > 0 ? july : january;
  return {static_cast<int>(standard.tm_gmtoff / 60), observes};
}
