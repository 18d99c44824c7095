/*
 * Keeps a date and time rounded down to the start of its precision period and packed into bytes.
 * The numeric constructors and setters lead to SetParts, which rounds, checks and then packs.
 * Arithmetic goes through day numbers and seconds and comes back through Set, which rounds again.
 * Compare and Difference first bring both values to the coarser precision. Years 1 and 4000 mark
 * special values, which Shift leaves alone and Difference answers with the largest span.
 */
#include "foundation/date_time.h"

#include <limits>

#include "foundation/calendar.h"
#include "foundation/date.h"
#include "foundation/date_messages.h"
#include "foundation/system_clock.h"
#include "foundation/value_hash.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocPrecision = MakeLocation(kLocProductFoundation, 19, 140);
constexpr std::uint32_t kLocWeekPeriod = MakeLocation(kLocProductFoundation, 19, 212);
constexpr std::uint32_t kLocSpecialKind = MakeLocation(kLocProductFoundation, 19, 590);
constexpr std::uint32_t kLocSetParts = MakeLocation(kLocProductFoundation, 19, 669);
constexpr std::uint32_t kLocAddSpan = MakeLocation(kLocProductFoundation, 19, 1864);
constexpr std::uint32_t kLocDifferenceDays = MakeLocation(kLocProductFoundation, 19, 2067);
constexpr std::uint32_t kLocDifferenceSum = MakeLocation(kLocProductFoundation, 19, 2078);

// Beyond this many days apart two values are more than 2^31 seconds apart.
constexpr std::int32_t kMaxSpanDays = 24855;

void SetCalendarDate(DateTimeParts& parts, const CalendarDate& date) {
  parts.year = static_cast<std::int16_t>(date.year);
  parts.month = static_cast<std::int16_t>(date.month);
  parts.day = static_cast<std::int16_t>(date.day);
}

void RoundMinuteDown(DateTimeParts& parts, int step) {
  // A negative minute is left for IsValidParts to refuse; rounding would turn -1 into 0, since -1
  // % 30 is -1.
  if (parts.minute >= 0) parts.minute = static_cast<std::int16_t>(parts.minute - parts.minute % step);
}
}  // namespace

int DateTimePrecisionRank(int precision) {
  // The codes are not in order of fineness: half hour is 7 and quarter hour 8, yet they rank 5 and
  // 6, below minute at 7. Compare ranks, not codes.
  static constexpr int kRanks[9] = {0, 1, 2, 3, 4, 7, 8, 5, 6};
  if (precision < 0 || precision > 8) throw XError(kLocPrecision, kInternalErrorId);
  return kRanks[precision];
}

int TimePrecisionOf(int precision) {
  switch (precision) {
    case kHourPrecision: return kTimeHour;
    case kHalfHourPrecision: return kTimeHalfHour;
    case kQuarterHourPrecision: return kTimeQuarterHour;
    case kMinutePrecision: return kTimeMinute;
    default: return kTimeSecond;
  }
}

DateTime::DateTime(Unset, int precision) : packed_{}, precision_(static_cast<std::uint8_t>(precision)) {
  // Called only for its throw. It sees the int, so 256 is refused although the cast has already
  // stored it as 0.
  DateTimePrecisionRank(precision);
}

DateTime::DateTime(int precision) : DateTime(Unset{}, precision) { SetSpecial(kUnknownDate); }

DateTime::DateTime(const DateTimeParts& parts, int precision) : DateTime(Unset{}, precision) {
  SetParts(parts, true);
}

DateTime::DateTime(const DateTime& other, int precision) : DateTime(Unset{}, precision) {
  SetParts(other.GetParts(), true);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int precision)
    : DateTime(Unset{}, precision) {
  Set(year, month, day, hour, minute, second, true);
}

DateTime::DateTime(std::string_view text, int precision) : DateTime(Unset{}, precision) { Parse(text, true); }

int DateTime::SetParts(const DateTimeParts& given, bool throwFlag) {
  DateTimeParts parts = given;
  // Rounding comes before the check, so fields finer than the precision are overwritten first:
  // hour 99 passes at day precision.
  StartOfPeriod(parts, precision_);
  if (!IsValidParts(parts)) {
    if (throwFlag) throw XError(kLocSetParts, kMsgInvalidDateTime);
    return 0;
  }
  Pack(parts);
  return 1;
}

int DateTime::Set(int year, int month, int day, int hour, int minute, int second, bool throwFlag) {
  const DateTimeParts parts = {static_cast<std::int16_t>(year),   static_cast<std::int16_t>(month),
                               static_cast<std::int16_t>(day),    static_cast<std::int16_t>(hour),
                               static_cast<std::int16_t>(minute), static_cast<std::int16_t>(second)};
  return SetParts(parts, throwFlag);
}

int DateTime::SetTimeOfDay(int hour, int minute, int second, bool throwFlag) {
  return Set(Year(), Month(), Day(), hour, minute, second, throwFlag);
}

// The new value is complete before it is assigned, so a throw leaves the old one, and other may be
// *this, as in SetPrecision. A finer precision brings back no lost detail.
void DateTime::SetPacked(const DateTime& other, int precision) { *this = DateTime(other, precision); }

void DateTime::SetPrecision(int precision) { SetPacked(*this, precision); }

void DateTime::SetDefault() { Set(1968, 10, 31, 1, 30, 0, true); }

void DateTime::SetTime(const Time& time) { SetTimeOfDay(time.Hour(), time.Minute(), time.Second(), true); }

void DateTime::SetToNow() {
  const ClockReading now = ReadLocalClock();
  Set(now.year, now.month, now.day, now.hour, now.minute, now.second, true);
}

void DateTime::SetSpecial(int kind) {
  switch (kind) {
    case kUnknownDate: Set(kUnknownYear, 1, 1, 0, 0, 0, true); break;
    case kInfiniteDate: Set(kInfiniteYear, 1, 1, 0, 0, 0, true); break;
    case kOrdinaryDate:
      if (SpecialKind() != kOrdinaryDate) Set(2000, 1, 1, 0, 0, 0, true);
      break;
    default: throw XError(kLocSpecialKind, kInternalErrorId);
  }
}

// The year alone decides, so 0001-06-15 is as unknown as 0001-01-01.
int DateTime::SpecialKind() const {
  const int year = Year();
  return year == kUnknownYear ? kUnknownDate : (year == kInfiniteYear ? kInfiniteDate : kOrdinaryDate);
}

DateTimeParts DateTime::GetParts() const {
  return {static_cast<std::int16_t>(Year()), static_cast<std::int16_t>(Month()),
          static_cast<std::int16_t>(Day()),  static_cast<std::int16_t>(Hour()),
          static_cast<std::int16_t>(Minute()), static_cast<std::int16_t>(Second())};
}

std::int32_t DateTime::DayNumber() const { return ::DayNumber(Year(), Month(), Day()); }

int DateTime::Weekday() const { return Date(Year(), Month(), Day()).Weekday(); }

int DateTime::WeekOfMonth() const {
  const int w = Date(Year(), Month(), 1).Weekday();
  // A first week counts as week 1 when at least four of its days lie in the month. Starting on
  // Wednesday (w = 3), day 1 is in week 1 and day 5 in week 2; starting on Friday (w = 5), day 1
  // is in week 0 and day 3 in week 1.
  return (w < 4 ? 1 : 0) + (w + Day() - 1) / 7;
}

Time DateTime::GetTime() const {
  return Time(static_cast<unsigned>(Hour()), static_cast<unsigned>(Minute()),
              static_cast<unsigned>(Second()), TimePrecisionOf(precision_));
}

bool DateTime::IsValidParts(const DateTimeParts& p) {
  // The packed year has 12 bits, so these limits, narrower than the calendar's, must stay below
  // 4096.
  return p.year >= kUnknownYear && p.year <= kInfiniteYear && IsValidDate(p.year, p.month, p.day) &&
         IsValidTimeOfDay(static_cast<std::uint16_t>(p.hour), static_cast<std::uint16_t>(p.minute),
                          static_cast<std::uint16_t>(p.second));
}

// Each case falls through to clear the finer fields, so the cases must run from coarse to fine.
// 10:47 becomes 10:30 at half hour, which the quarter-hour step leaves alone, and 10:45 at quarter
// hour. Week stands apart because its start can lie in another month or year.
void DateTime::StartOfPeriod(DateTimeParts& parts, int precision) {
  switch (precision) {
    case kWeekPrecision: {
      const Date date(parts.year, parts.month, parts.day);
      const CalendarDate sunday = DateFromDayNumber(date.DayNumber() - date.Weekday());
      if (sunday.year <= 0) throw XError(kLocWeekPeriod, kInternalErrorId);
      SetCalendarDate(parts, sunday);
      parts.hour = parts.minute = parts.second = 0;
      return;
    }
    case kYearPrecision: parts.month = 1; [[fallthrough]];
    case kMonthPrecision: parts.day = 1; [[fallthrough]];
    case kDayPrecision: parts.hour = 0; [[fallthrough]];
    case kHourPrecision: parts.minute = 0; [[fallthrough]];
    case kHalfHourPrecision: RoundMinuteDown(parts, 30); [[fallthrough]];
    case kQuarterHourPrecision: RoundMinuteDown(parts, 15); [[fallthrough]];
    case kMinutePrecision: parts.second = 0; [[fallthrough]];
    case kSecondPrecision: return;
    default: throw XError(kLocPrecision, kInternalErrorId);
  }
}

void DateTime::EndOfPeriod(DateTimeParts& parts, int precision) {
  switch (precision) {
    case kWeekPrecision: {
      const Date date(parts.year, parts.month, parts.day);
      const CalendarDate saturday = DateFromDayNumber(date.DayNumber() - date.Weekday() + 6);
      if (saturday.year > kInfiniteYear) throw XError(kLocWeekPeriod, kInternalErrorId);
      SetCalendarDate(parts, saturday);
      parts.hour = 23;
      parts.minute = parts.second = 59;
      return;
    }
    case kYearPrecision: parts.month = 12; [[fallthrough]];
    // Needs the month already set: at year precision it is 12 by now, which gives day 31.
    case kMonthPrecision: parts.day = static_cast<std::int16_t>(DaysInMonth(parts.month, parts.year)); [[fallthrough]];
    case kDayPrecision: parts.hour = 23; [[fallthrough]];
    case kHourPrecision: parts.minute = 59; [[fallthrough]];
    // For 10:05 this gives minute 29, which the next step keeps: 29 / 15 * 15 + 14 is 29.
    case kHalfHourPrecision: parts.minute = static_cast<std::int16_t>(parts.minute / 30 * 30 + 29); [[fallthrough]];
    case kQuarterHourPrecision: parts.minute = static_cast<std::int16_t>(parts.minute / 15 * 15 + 14); [[fallthrough]];
    case kMinutePrecision: parts.second = 59; [[fallthrough]];
    case kSecondPrecision: return;
    default: throw XError(kLocPrecision, kInternalErrorId);
  }
}

DateTime DateTime::EndOfPeriodValue(const DateTime& value) {
  DateTimeParts parts = value.GetParts();
  EndOfPeriod(parts, value.precision_);
  // Second precision keeps the end; the value's own precision would round it back to the start.
  return DateTime(parts, kSecondPrecision);
}

void DateTime::Shift(std::int64_t seconds) {
  if (SpecialKind() != kOrdinaryDate) return;
  const std::int32_t s = AddSpanSeconds(Hour() * 3600 + Minute() * 60 + Second(), seconds);
  std::int32_t days = s / 86400;
  std::int32_t timeOfDay = s % 86400;
  // Division rounds towards zero, so s = -1 gives 0 days and -1 seconds, corrected here to day -1
  // and 86399, which is 23:59:59.
  if (timeOfDay < 0) {
    --days;
    timeOfDay += 86400;
  }
  // Date reaches far beyond years 1 to 4000 and a 32-bit s moves at most 24855 days, so a result
  // outside those years still forms a Date and the next test refuses it.
  const Date date(DayNumber() + days);
  if (date.Year() < kUnknownYear || date.Year() > kInfiniteYear) throw XError(kLocAddSpan, kMsgDateTimeOverflow);
  // Set rounds again, so at day precision adding 3600 seconds changes nothing.
  Set(date.Year(), date.Month(), date.Day(), timeOfDay / 3600, timeOfDay % 3600 / 60, timeOfDay % 60, true);
}

void DateTime::AddSpan(const TimeSpan& span) { Shift(span.Seconds()); }

// Widened before the sign changes, as -2147483648 has no 32-bit opposite.
void DateTime::SubtractSpan(const TimeSpan& span) { Shift(-std::int64_t{span.Seconds()}); }

DateTime DateTime::Plus(const TimeSpan& span) const {
  DateTime sum(*this);
  sum.AddSpan(span);
  return sum;
}

DateTime DateTime::PlusReversed(const TimeSpan& span, const DateTime& value) { return value.Plus(span); }

DateTime DateTime::Minus(const TimeSpan& span) const {
  DateTime difference(*this);
  difference.SubtractSpan(span);
  return difference;
}

TimeSpan DateTime::Difference(const DateTime& a, const DateTime& b) {
  if (a.SpecialKind() != kOrdinaryDate || b.SpecialKind() != kOrdinaryDate) {
    return TimeSpan(std::numeric_limits<std::int32_t>::max());
  }
  const int rankA = DateTimePrecisionRank(a.precision_);
  const int rankB = DateTimePrecisionRank(b.precision_);
  // Only the finer side is reduced: 10:47 by the minute against 10:00 by the hour gives 0 seconds.
  const DateTime x = rankA > rankB ? DateTime(a, b.precision_) : a;
  const DateTime y = rankB > rankA ? DateTime(b, a.precision_) : b;
  const std::int32_t days = x.DayNumber() - y.DayNumber();
  if (days > kMaxSpanDays || days < -kMaxSpanDays) throw XError(kLocDifferenceDays, kMsgDateTimeOverflow);
  const std::int64_t seconds = std::int64_t{days} * 86400 + (x.Hour() - y.Hour()) * 3600 +
                               (x.Minute() - y.Minute()) * 60 + (x.Second() - y.Second());
  // 24855 days are 2147472000 seconds, so only 11647 more fit and the day check alone is not
  // enough.
  if (seconds > std::numeric_limits<std::int32_t>::max() || seconds < std::numeric_limits<std::int32_t>::min()) {
    throw XError(kLocDifferenceSum, kMsgDateTimeOverflow);
  }
  return TimeSpan(static_cast<std::int32_t>(seconds));
}

// Equality is not transitive across precisions: a day value equals both 05:00 and 06:00 of that
// day, which differ from each other.
int DateTime::Compare(const DateTime& a, const DateTime& b) {
  const int rankA = DateTimePrecisionRank(a.precision_);
  const int rankB = DateTimePrecisionRank(b.precision_);
  if (rankA > rankB) return CompareExact(DateTime(a, b.precision_), b);
  if (rankB > rankA) return CompareExact(a, DateTime(b, a.precision_));
  return CompareExact(a, b);
}

// The bytes run from year down to second, so the first difference decides. They are subtracted as
// int and cannot wrap; the sign of the result counts, not its size.
int DateTime::CompareExact(const DateTime& a, const DateTime& b) {
  for (int i = 0; i < 5; ++i) {
    if (a.packed_[i] != b.packed_[i]) return a.packed_[i] - b.packed_[i];
  }
  return DateTimePrecisionRank(a.precision_) - DateTimePrecisionRank(b.precision_);
}

// Includes the precision, so it goes with CompareExact; values that Compare calls equal across
// precisions can hash differently.
std::uint16_t DateTime::Hash() const {
  const std::uint8_t bytes[6] = {packed_[0], packed_[1], packed_[2], packed_[3], packed_[4], precision_};
  return HashBytes(bytes, sizeof bytes);
}

// Twelve bits of year, 4 of month, 5 of day, 5 of hour, 6 of minute, then a byte of seconds.
// 1968-10-31 01:30:00 gives 7B 0A F8 5E 00. Nothing is masked, so a field out of range would spill
// into its neighbour; SetParts checks first.
void DateTime::Pack(const DateTimeParts& parts) {
  packed_[0] = static_cast<std::uint8_t>(parts.year >> 4);
  packed_[1] = static_cast<std::uint8_t>(parts.year << 4 | parts.month);
  packed_[2] = static_cast<std::uint8_t>(parts.day << 3 | parts.hour >> 2);
  packed_[3] = static_cast<std::uint8_t>(parts.hour << 6 | parts.minute);
  packed_[4] = static_cast<std::uint8_t>(parts.second);
}
