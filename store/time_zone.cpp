#include "store/time_zone.h"

#include <memory>

#include "foundation/calendar.h"
#include "foundation/date_time.h"
#include "foundation/system_clock.h"

namespace {
constexpr std::int32_t kEpochDayNumber = 2440588;  // 1970-01-01

std::unique_ptr<TimeZone>& LocalZoneSlot() {
  static std::unique_ptr<TimeZone> zone;
  return zone;
}

std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
  return std::int64_t{DayNumber(year, month, day) - kEpochDayNumber} * 86400 + hour * 3600 + minute * 60 + second;
}

// Day of the month of the n-th Sunday (n = 1..4) or, with n = 0, of the last one.
int SundayOfMonth(int year, int month, int n) {
  if (n == 0) {
    const int last = DaysInMonth(month, year);
    return last - (DayNumber(year, month, last) + 1) % 7;
  }
  const int weekdayOfFirst = (DayNumber(year, month, 1) + 1) % 7;
  return 1 + (7 - weekdayOfFirst) % 7 + 7 * (n - 1);
}

// The daylight-saving period of a year in local standard time: start included, end excluded.
struct DaylightPeriod {
  std::int64_t start;
  std::int64_t end;
};

// European zones change at 01:00 GMT on the last Sundays of March and October; the others keep
// the North American rule, 02:00 local time on the second Sunday of March to the first Sunday
// of November.
DaylightPeriod DaylightPeriodOf(int year, std::int32_t offset) {
  if (offset >= -3600 && offset <= 7200) {
    return {LocalSeconds(year, 3, SundayOfMonth(year, 3, 0), 1, 0, 0) + offset,
            LocalSeconds(year, 10, SundayOfMonth(year, 10, 0), 1, 0, 0) + offset};
  }
  return {LocalSeconds(year, 3, SundayOfMonth(year, 3, 2), 2, 0, 0),
          LocalSeconds(year, 11, SundayOfMonth(year, 11, 1), 1, 0, 0)};
}

TimeZone LocalZoneWithDaylight(bool daylight) {
  TimeZone zone = AbsDateStatics::LocalZone();
  zone.daylight = zone.daylight && daylight ? 1 : 0;
  zone.local = true;
  return zone;
}
}  // namespace

const TimeZone& AbsDateStatics::LocalZone() {
  std::unique_ptr<TimeZone>& zone = LocalZoneSlot();
  if (!zone) {
    zone = std::make_unique<TimeZone>();
    zone->ReadSettings();
  }
  return *zone;
}

void AbsDateStatics::Reload() {
  LocalZone();
  LocalZoneSlot()->ReadSettings();
}

void AbsDateStatics::Clear() { LocalZoneSlot().reset(); }

TimeZone TimeZoneAt(const DateTime& local) {
  const DaylightPeriod period = DaylightPeriodOf(local.Year(), AbsDateStatics::LocalZone().offset);
  const std::int64_t wall =
      LocalSeconds(local.Year(), local.Month(), local.Day(), local.Hour(), local.Minute(), local.Second());
  // The hour skipped in spring reads as daylight time, the hour repeated in autumn as its first
  // (daylight) pass.
  return LocalZoneWithDaylight(wall >= period.start && wall < period.end + 3600);
}

TimeZone TimeZoneAtGmt(std::int64_t gmtSeconds) {
  const std::int64_t standard = gmtSeconds + AbsDateStatics::LocalZone().offset;
  const std::int64_t days = standard >= 0 ? standard / 86400 : (standard - 86399) / 86400;
  const int year = DateFromDayNumber(static_cast<std::int32_t>(days + kEpochDayNumber)).year;
  const DaylightPeriod period = DaylightPeriodOf(year, AbsDateStatics::LocalZone().offset);
  return LocalZoneWithDaylight(standard >= period.start && standard < period.end);
}

TimeZone GetCurrentTimeZone() { return TimeZoneAtGmt(ReadGmtClockSeconds()); }
