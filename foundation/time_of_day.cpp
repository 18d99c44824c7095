/*
 * Holds a time as hour, minute and second together with a precision, and cuts it down to the start
 * of its period whenever it is stored. Setters check their input and then hand it to Store, the
 * one place that rounds. Arithmetic goes through seconds of the day and back through SetSeconds,
 * so results are rounded again. Comparison uses precision ranks, because the codes themselves are
 * not in order of fineness.
 */
#include "foundation/time_of_day.h"

#include "foundation/date_messages.h"
#include "foundation/system_clock.h"
#include "foundation/value_hash.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocPrecision = MakeLocation(kLocProductFoundation, 29, 120);
// This and kLocSet go with the same message, so the location tells which setter refused the value.
constexpr std::uint32_t kLocSetSeconds = MakeLocation(kLocProductFoundation, 29, 371);
constexpr std::uint32_t kLocSet = MakeLocation(kLocProductFoundation, 29, 403);
}  // namespace

int TimePrecisionRank(int precision) {
  switch (precision) {
    case kTimeHour: return 0;
    case kTimeHalfHour: return 1;
    case kTimeQuarterHour: return 2;
    case kTimeMinute: return 3;
    case kTimeSecond: return 4;
    default: throw XError(kLocPrecision, kInternalErrorId);
  }
}

bool IsValidTimeOfDay(unsigned hour, unsigned minute, unsigned second) {
  return hour <= 23 && minute < 60 && second < 60;
}

// The check sees the full int, so a code that would only look valid after narrowing to 8 bits
// still throws.
Time::Time(int precision) : precision_(static_cast<std::uint8_t>(precision)) {
  TimePrecisionRank(precision);
}

Time::Time(std::int32_t secondsOfDay, int precision) : Time(precision) { SetSeconds(secondsOfDay, true); }

Time::Time(unsigned hour, unsigned minute, unsigned second, int precision) : Time(precision) {
  Set(hour, minute, second, true);
}

Time::Time(const TimeParts& parts, int precision) : Time(precision) { SetParts(parts, true); }

Time::Time(const Time& other, int precision) : Time(precision) { SetFrom(other, precision); }

Time::Time(std::string_view text, int precision) : Time(precision) { Parse(text, true); }

void Time::Clear() { hour_ = minute_ = second_ = 0; }

// Expects values already checked and precision_ already set. With half hours, 10:47:12 becomes
// 10:30:00, as 47 - 47 % 30 = 30; with quarter hours it becomes 10:45:00.
void Time::Store(unsigned hour, unsigned minute, unsigned second) {
  switch (precision_) {
    case kTimeHour: minute = 0; second = 0; break;
    case kTimeHalfHour: minute -= minute % 30; second = 0; break;
    case kTimeQuarterHour: minute -= minute % 15; second = 0; break;
    case kTimeMinute: second = 0; break;
    default: break;
  }
  hour_ = static_cast<std::uint8_t>(hour);
  minute_ = static_cast<std::uint8_t>(minute);
  second_ = static_cast<std::uint8_t>(second);
}

int Time::SetSeconds(std::int32_t secondsOfDay, bool throwFlag) {
  // 86399 is 23:59:59, the last value accepted; 86400 is refused, not wrapped.
  if (secondsOfDay < 0 || secondsOfDay >= 86400) {
    if (throwFlag) throw XError(kLocSetSeconds, kMsgInvalidTime);
    return 0;
  }
  Store(secondsOfDay / 3600, secondsOfDay % 3600 / 60, secondsOfDay % 60);
  return 1;
}

int Time::Set(unsigned hour, unsigned minute, unsigned second, bool throwFlag) {
  if (!IsValidTimeOfDay(hour, minute, second)) {
    if (throwFlag) throw XError(kLocSet, kMsgInvalidTime);
    return 0;
  }
  Store(hour, minute, second);
  return 1;
}

int Time::SetParts(const TimeParts& parts, bool throwFlag) {
  return Set(parts.hour, parts.minute, parts.second, throwFlag);
}

// An unknown precision throws before anything changes. A finer precision does not bring back what
// was cut off: 10:47 reduced to the hour and then set to minutes stays 10:00.
void Time::SetFrom(const Time& other, int precision) {
  TimePrecisionRank(precision);
  precision_ = static_cast<std::uint8_t>(precision);
  Store(other.hour_, other.minute_, other.second_);
}

void Time::SetPrecision(int precision) { SetFrom(*this, precision); }

void Time::SetToNow() {
  const ClockReading now = ReadLocalClock();
  Store(now.hour, now.minute, now.second);
}

TimeParts Time::GetParts() const { return {hour_, minute_, second_}; }

void Time::Shift(std::int64_t seconds) {
  std::int32_t s = AddSpanSeconds(SecondsOfDay(), seconds) % 86400;
  // The remainder keeps the sign of the sum. 01:00 less two hours is 3600 - 7200 = -3600, which
  // becomes 82800, or 23:00.
  if (s < 0) s += 86400;
  SetSeconds(s, true);
}

void Time::AddSpan(const TimeSpan& span) { Shift(span.Seconds()); }

// Widened before negating, because the lowest 32-bit value has no positive counterpart in 32 bits.
void Time::SubtractSpan(const TimeSpan& span) { Shift(-std::int64_t{span.Seconds()}); }

Time Time::Plus(const TimeSpan& span) const {
  Time sum(*this);
  sum.AddSpan(span);
  return sum;
}

Time Time::PlusReversed(const TimeSpan& span, const Time& time) { return time.Plus(span); }

Time Time::Minus(const TimeSpan& span) const {
  Time difference(*this);
  difference.SubtractSpan(span);
  return difference;
}

// Signed and without wrapping: 01:00 less 23:00 is -22 hours.
TimeSpan Time::Difference(const Time& a, const Time& b) {
  return TimeSpan(a.SecondsOfDay() - b.SecondsOfDay());
}

// 10:47 to the minute equals 10:00 to the hour, and so does 10:12, yet those two differ. Sorting
// mixed precisions therefore needs CompareExact.
int Time::Compare(const Time& a, const Time& b) {
  const int rankA = TimePrecisionRank(a.precision_);
  const int rankB = TimePrecisionRank(b.precision_);
  if (rankA > rankB) return CompareExact(Time(a, b.precision_), b);
  if (rankB > rankA) return CompareExact(a, Time(b, a.precision_));
  return CompareExact(a, b);
}

int Time::CompareExact(const Time& a, const Time& b) {
  const std::int32_t sa = a.SecondsOfDay();
  const std::int32_t sb = b.SecondsOfDay();
  if (sa != sb) return sa < sb ? -1 : 1;
  const int rankA = TimePrecisionRank(a.precision_);
  const int rankB = TimePrecisionRank(b.precision_);
  return rankA < rankB ? -1 : (rankA > rankB ? 1 : 0);
}

// Leaves precision out, so values equal under CompareExact share a hash, but values equal only
// under Compare may not.
std::uint16_t Time::Hash() const { return HashLittleEndian32(static_cast<std::uint32_t>(SecondsOfDay())); }

// The start belongs to the range and the end does not. From 22:00 to 06:00, both 23:00 and 05:00
// are inside and 06:00 is outside.
bool TimeInRange(const Time& t, const Time& from, const Time& to) {
  if (Time::Compare(from, to) > 0) return Time::Compare(t, from) >= 0 || Time::Compare(t, to) < 0;
  return Time::Compare(from, t) <= 0 && Time::Compare(t, to) < 0;
}
