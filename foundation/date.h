// A calendar date together with its continuous day number; always a valid date.
#pragma once

#include <cstdint>

class Date {
 public:
  Date();                                // 1968-10-31
  Date(int year, int month, int day);    // throws 4196 for an invalid date
  explicit Date(std::int32_t dayNumber); // throws 4196 outside the calendar

  void SetDefault();
  // 1 when set; an invalid date throws 4196 with the flag, else returns 0 and changes nothing.
  int Set(int year, int month, int day, bool throwFlag);
  int SetDayNumber(std::int32_t n, bool throwFlag);

  std::int32_t DayNumber() const { return dayNumber_; }
  int Day() const { return day_; }
  int Month() const { return month_; }
  int Year() const { return year_; }
  // 0 = Sunday .. 6 = Saturday.
  int Weekday() const { return static_cast<int>((dayNumber_ + 1) % 7); }

  static int Compare(const Date& a, const Date& b);

 private:
  std::int32_t dayNumber_;
  std::int16_t day_;
  std::int16_t month_;
  std::int16_t year_;
};
