// A signed span of seconds, with overflow-checked arithmetic.
#pragma once

#include <cstdint>

struct TimeSpanParts {
  std::int16_t days;
  std::int16_t hours;
  std::int16_t minutes;
  std::int16_t seconds;
};

class TimeSpan {
 public:
  explicit TimeSpan(std::int32_t seconds = 0) : seconds_(seconds) {}
  // Throws 4199 when the total leaves the signed 32-bit range.
  TimeSpan(std::int16_t days, std::int16_t hours, std::int16_t minutes, std::int16_t seconds);
  explicit TimeSpan(const TimeSpanParts& parts);

  void SetSeconds(std::int32_t seconds) { seconds_ = seconds; }
  void Set(std::int16_t days, std::int16_t hours, std::int16_t minutes, std::int16_t seconds);
  void SetParts(const TimeSpanParts& parts);

  std::int32_t Seconds() const { return seconds_; }
  // Parts truncate towards zero; each takes the sign of the span.
  std::int16_t Days() const { return static_cast<std::int16_t>(seconds_ / 86400); }
  std::int16_t Hours() const { return static_cast<std::int16_t>(seconds_ % 86400 / 3600); }
  std::int16_t Minutes() const { return static_cast<std::int16_t>(seconds_ % 3600 / 60); }
  std::int16_t SecondsPart() const { return static_cast<std::int16_t>(seconds_ % 60); }
  TimeSpanParts GetParts() const { return {Days(), Hours(), Minutes(), SecondsPart()}; }

  // Throw 4199 on overflow and leave the span unchanged.
  void Add(const TimeSpan& other);
  void Subtract(const TimeSpan& other);
  TimeSpan Plus(const TimeSpan& other) const;
  TimeSpan Minus(const TimeSpan& other) const;

  static int Compare(const TimeSpan& a, const TimeSpan& b);
  std::uint16_t Hash() const;

 private:
  std::int32_t seconds_;
};

// a + b, throwing 4199 when the sum leaves the signed 32-bit range.
std::int32_t AddSpanSeconds(std::int64_t a, std::int64_t b);
