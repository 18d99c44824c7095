// DateTime: a date from year 1 to 4000 with a time of day, packed into five bytes that compare
// chronologically, plus a precision; every value is held at the start of its precision period.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/time_of_day.h"
#include "foundation/time_span.h"

// Precision codes; their ranks (coarse to fine) run year, month, week, day, hour, half hour,
// quarter hour, minute, second.
enum DateTimePrecision : int {
  kYearPrecision = 0,
  kMonthPrecision = 1,
  kWeekPrecision = 2,
  kDayPrecision = 3,
  kHourPrecision = 4,
  kMinutePrecision = 5,
  kSecondPrecision = 6,
  kHalfHourPrecision = 7,
  kQuarterHourPrecision = 8,
};

// 0 (year) .. 8 (second); an unknown code throws an internal error.
int DateTimePrecisionRank(int precision);

// The time precision of the time part: hour, half hour, quarter hour, minute, else second.
int TimePrecisionOf(int precision);

// Year 1 stands for an unknown date, year 4000 for one infinitely far ahead.
enum DateTimeKind : int { kOrdinaryDate = 0, kUnknownDate = 1, kInfiniteDate = 2 };
constexpr int kUnknownYear = 1;
constexpr int kInfiniteYear = 4000;

struct DateTimeParts {
  std::int16_t year;
  std::int16_t month;
  std::int16_t day;
  std::int16_t hour;
  std::int16_t minute;
  std::int16_t second;
};

class DateTime {
 public:
  explicit DateTime(int precision = kSecondPrecision);  // UNKNOWN
  // These throw 4198 for invalid parts.
  DateTime(const DateTimeParts& parts, int precision);
  DateTime(const DateTime& other, int precision);
  DateTime(int year, int month, int day, int hour, int minute, int second, int precision);
  DateTime(std::string_view text, int precision);
  DateTime(const DateTime&) = default;
  DateTime& operator=(const DateTime&) = default;

  // 1 when set; invalid parts throw 4198 with the flag, else return 0 and change nothing.
  int SetParts(const DateTimeParts& parts, bool throwFlag);
  int Set(int year, int month, int day, int hour, int minute, int second, bool throwFlag);
  int SetTimeOfDay(int hour, int minute, int second, bool throwFlag);
  void SetPacked(const DateTime& other, int precision);
  void SetPrecision(int precision);
  void SetDefault();  // 1968-10-31 01:30:00
  void SetTime(const Time& time);
  void SetToNow();
  // 1 UNKNOWN, 2 INFINITY, 0 turns a special value into 2000-01-01.
  void SetSpecial(int kind);
  // Reads typed text in the machine's date order; 1 when set, else 4198 with the flag or 0.
  int Parse(std::string_view text, bool throwFlag);

  int SpecialKind() const;
  DateTimeParts GetParts() const;
  int Year() const { return packed_[0] << 4 | packed_[1] >> 4; }
  int Month() const { return packed_[1] & 0x0F; }
  int Day() const { return packed_[2] >> 3; }
  int Hour() const { return (packed_[2] & 0x07) << 2 | packed_[3] >> 6; }
  int Minute() const { return packed_[3] & 0x3F; }
  int Second() const { return packed_[4]; }
  int Precision() const { return precision_; }
  const std::uint8_t* PackedBytes() const { return packed_; }
  std::int32_t DayNumber() const;
  int Weekday() const;  // 0 = Sunday
  int WeekOfMonth() const;
  Time GetTime() const;
  static bool IsValidParts(const DateTimeParts& parts);

  static void StartOfPeriod(DateTimeParts& parts, int precision);
  static void EndOfPeriod(DateTimeParts& parts, int precision);
  // The end of the value's period, at second precision.
  static DateTime EndOfPeriodValue(const DateTime& value);

  // UNKNOWN and INFINITY stay as they are; overflow throws 4199.
  void AddSpan(const TimeSpan& span);
  void SubtractSpan(const TimeSpan& span);
  DateTime Plus(const TimeSpan& span) const;
  static DateTime PlusReversed(const TimeSpan& span, const DateTime& value);
  DateTime Minus(const TimeSpan& span) const;
  // a - b; 2147483647 seconds when either is special; beyond 32 bits throws 4199.
  static TimeSpan Difference(const DateTime& a, const DateTime& b);

  // The finer value is first reduced to the coarser precision.
  static int Compare(const DateTime& a, const DateTime& b);
  // The packed bytes, then the coarser precision first.
  static int CompareExact(const DateTime& a, const DateTime& b);
  std::uint16_t Hash() const;

  void Pack(const DateTimeParts& parts);

  // The picture's text (an empty picture means the default picture).
  std::string Format(std::string_view picture) const;
  std::string FormatFull() const;

 protected:
  // A value still to be set: its bytes hold no date yet.
  struct Unset {};
  DateTime(Unset, int precision);

 private:
  void Shift(std::int64_t seconds);

  std::uint8_t packed_[5];
  std::uint8_t precision_;
};
