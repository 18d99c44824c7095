// Calendar arithmetic on continuous day numbers (Julian Day Numbers): the Julian calendar up to
// 1582-10-04, the Gregorian one from 1582-10-15, no year 0 (year -1 precedes year 1).
#pragma once

#include <cstdint>

constexpr std::int32_t kFirstDayNumber = 4749;      // -4700-01-01
constexpr std::int32_t kLastDayNumber = 10852487;   // 25000-12-31
constexpr int kFirstCalendarYear = -4700;
constexpr int kLastCalendarYear = 25000;

struct CalendarDate {
  int year;
  int month;
  int day;
};

bool IsLeapYear(int year);
// Throws an internal error for a month outside 1..12 or a year outside the calendar.
int DaysInMonth(int month, int year);
bool IsValidDate(int year, int month, int day);
// -1 for an invalid date.
std::int32_t DayNumber(int year, int month, int day);
// Throws an internal error outside kFirstDayNumber..kLastDayNumber.
CalendarDate DateFromDayNumber(std::int32_t n);
