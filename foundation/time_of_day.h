// Time: a time of day held at the start of its precision period.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/time_span.h"

// Time precision codes; their ranks run hour, half hour, quarter hour, minute, second.
enum TimePrecision : int {
  kTimeHour = 0,
  kTimeMinute = 1,
  kTimeSecond = 2,
  kTimeHalfHour = 3,
  kTimeQuarterHour = 4,
};

// 0 (hour) .. 4 (second); an unknown code throws an internal error.
int TimePrecisionRank(int precision);

struct TimeParts {
  std::uint16_t hour;
  std::uint16_t minute;
  std::uint16_t second;
};

bool IsValidTimeOfDay(unsigned hour, unsigned minute, unsigned second);

class Time {
 public:
  explicit Time(int precision = kTimeSecond);
  // These throw 4197 for an invalid value.
  Time(std::int32_t secondsOfDay, int precision);
  Time(unsigned hour, unsigned minute, unsigned second, int precision);
  Time(const TimeParts& parts, int precision);
  Time(const Time& other, int precision);
  Time(std::string_view text, int precision);
  Time(const Time&) = default;
  Time& operator=(const Time&) = default;

  void Clear();
  // 1 when set; an invalid value throws 4197 with the flag, else returns 0 and changes nothing.
  int SetSeconds(std::int32_t secondsOfDay, bool throwFlag);
  int Set(unsigned hour, unsigned minute, unsigned second, bool throwFlag);
  int SetParts(const TimeParts& parts, bool throwFlag);
  void SetFrom(const Time& other, int precision);
  void SetPrecision(int precision);
  void SetToNow();
  // Reads typed text; 1 when set, else 4197 with the flag or 0.
  int Parse(std::string_view text, bool throwFlag);

  int Hour() const { return hour_; }
  int Minute() const { return minute_; }
  int Second() const { return second_; }
  int Precision() const { return precision_; }
  std::int32_t SecondsOfDay() const { return hour_ * 3600 + minute_ * 60 + second_; }
  TimeParts GetParts() const;

  // Wrap around midnight; an overflow of the sum throws 4199.
  void AddSpan(const TimeSpan& span);
  void SubtractSpan(const TimeSpan& span);
  Time Plus(const TimeSpan& span) const;
  static Time PlusReversed(const TimeSpan& span, const Time& time);
  Time Minus(const TimeSpan& span) const;
  static TimeSpan Difference(const Time& a, const Time& b);

  // The finer value is first reduced to the coarser precision.
  static int Compare(const Time& a, const Time& b);
  // By seconds of day, then the coarser precision first.
  static int CompareExact(const Time& a, const Time& b);
  std::uint16_t Hash() const;

  // The picture's text; an empty picture means the default time picture.
  std::string Format(std::string_view picture) const;
  std::string FormatFull() const;

 private:
  void Store(unsigned hour, unsigned minute, unsigned second);
  void Shift(std::int64_t seconds);

  std::uint8_t hour_ = 0;
  std::uint8_t minute_ = 0;
  std::uint8_t second_ = 0;
  std::uint8_t precision_;
};

// With from after to, the range wraps past midnight.
bool TimeInRange(const Time& t, const Time& from, const Time& to);
