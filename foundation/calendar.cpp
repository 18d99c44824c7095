/*
 * Converts between dates and continuous day numbers with closed formulas. DayNumber checks its
 * input through IsValidDate, and DateFromDayNumber works back from such a number. Both change from
 * Julian to Gregorian counting at the same date, one testing a date key and the other a day
 * number, so the two constants must stay in step.
 */
#include "foundation/calendar.h"

#include <cmath>

#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocDaysInMonth = MakeLocation(kLocProductFoundation, 18, 120);
constexpr std::uint32_t kLocDateFromDayNumber = MakeLocation(kLocProductFoundation, 18, 260);

// The first Gregorian date, 1582-10-15, in the ordering key day + 31 * (month + 12 * year).
constexpr long kGregorianKey = 588829;
constexpr std::int32_t kGregorianDayNumber = 2299161;
}  // namespace

bool IsLeapYear(int year) {
  return year % 4 == 0 && year % 4000 != 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < kFirstCalendarYear || year > kLastCalendarYear || month < 1 || month > 12) {
    throw XError(kLocDaysInMonth, kInternalErrorId);
  }
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= kFirstCalendarYear && year <= kLastCalendarYear && year != 0 && month >= 1 &&
         month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

std::int32_t DayNumber(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return -1;
  // Year -1 becomes 0 here, so the formula sees no gap; DateFromDayNumber undoes this at its end.
  const long y = year < 0 ? year + 1 : year;
  // January and February count as the last months of the year before, which puts the leap day at
  // the year's end.
  const long jy = month > 2 ? y : y - 1;
  const long jm = month > 2 ? month + 1 : month + 13;
  long n = static_cast<long>(std::floor(365.25 * jy) + std::floor(30.6001 * jm)) + day + 1720995;
  if (day + 31 * (month + 12 * y) >= kGregorianKey) {
    const long a = static_cast<long>(0.01 * jy);
    // For 2000-01-01 jy is 1999 and a is 19, so 2 - 19 + 4 takes 13 days off and gives 2451545.
    n += 2 - a + static_cast<long>(0.25 * a);
  }
  return static_cast<std::int32_t>(n);
}

CalendarDate DateFromDayNumber(std::int32_t n) {
  if (n < kFirstDayNumber || n > kLastDayNumber) throw XError(kLocDateFromDayNumber, kInternalErrorId);
  long a = n;
  if (n >= kGregorianDayNumber) {
    const long alpha = static_cast<long>(((n - 1867216) - 0.25) / 36524.25);
    a = n + 1 + alpha - static_cast<long>(0.25 * alpha);
  }
  const long b = a + 1524;
  const long c = static_cast<long>(6680 + ((a - 2438346) - 122.1) / 365.25);
  const long d = 365 * c + static_cast<long>(0.25 * c);
  const long e = static_cast<long>((b - d) / 30.6001);
  CalendarDate date;
  date.day = static_cast<int>(b - d - static_cast<long>(30.6001 * e));
  date.month = static_cast<int>(e > 13 ? e - 13 : e - 1);
  date.year = static_cast<int>(c - 4715 - (date.month > 2 ? 1 : 0));
  if (date.year <= 0) --date.year;
  return date;
}
