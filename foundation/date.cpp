/*
 * Keeps a date's day number and its year, month and day in agreement. Set starts from the parts
 * and SetDayNumber from the number, each working out the other side through the calendar
 * functions; the constructors go through these two. Both check before they store, so a refused
 * value leaves the old date whole.
 */
#include "foundation/date.h"

#include "foundation/calendar.h"
#include "foundation/date_messages.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocSetDate = MakeLocation(kLocProductFoundation, 18, 437);
constexpr std::uint32_t kLocSetDayNumber = MakeLocation(kLocProductFoundation, 18, 457);
}  // namespace

Date::Date() { SetDefault(); }

Date::Date(int year, int month, int day) { Set(year, month, day, true); }

Date::Date(std::int32_t dayNumber) { SetDayNumber(dayNumber, true); }

void Date::SetDefault() { Set(1968, 10, 31, true); }

int Date::Set(int year, int month, int day, bool throwFlag) {
  // The :: picks the calendar function over the member of the same name.
  const std::int32_t n = ::DayNumber(year, month, day);
  if (n < 0) {
    if (throwFlag) throw XError(kLocSetDate, kMsgInvalidDate);
    return 0;
  }
  dayNumber_ = n;
  day_ = static_cast<std::int16_t>(day);
  month_ = static_cast<std::int16_t>(month);
  year_ = static_cast<std::int16_t>(year);
  return 1;
}

int Date::SetDayNumber(std::int32_t n, bool throwFlag) {
  if (n < kFirstDayNumber || n > kLastDayNumber) {
    if (throwFlag) throw XError(kLocSetDayNumber, kMsgInvalidDate);
    return 0;
  }
  const CalendarDate date = DateFromDayNumber(n);
  dayNumber_ = n;
  day_ = static_cast<std::int16_t>(date.day);
  month_ = static_cast<std::int16_t>(date.month);
  year_ = static_cast<std::int16_t>(date.year);
  return 1;
}

int Date::Compare(const Date& a, const Date& b) {
  return a.dayNumber_ < b.dayNumber_ ? -1 : (a.dayNumber_ > b.dayNumber_ ? 1 : 0);
}
