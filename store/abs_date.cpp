/*
 * Ties a wall-clock date to a time zone and converts it to and from seconds since 1970 GMT. The
 * base DateTime holds local time, and zone_ supplies the offset, in seconds, that is added on the
 * way in and subtracted on the way out. When zone_.local is set, the offset is looked up for the
 * date in question.
 */
#include "store/abs_date.h"

#include <cstdlib>
#include <limits>

#include "foundation/date_messages.h"
#include "foundation/resource_string.h"
#include "foundation/system_clock.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocGmtSeconds = MakeLocation(kLocProductApp, 30, 212);

// Built on the first call, so it does not depend on the order in which other files' static objects
// are set up.
const DateTime& Epoch() {
  static const DateTime epoch(1970, 1, 1, 0, 0, 0, kSecondPrecision);
  return epoch;
}
}  // namespace

AbsDate::AbsDate() = default;

AbsDate::AbsDate(const TimeZone& zone, int precision) : DateTime(precision), zone_(zone) {}

AbsDate::AbsDate(const DateTimeParts& parts, const TimeZone& zone, int precision)
    : DateTime(parts, precision), zone_(zone) {}

AbsDate::AbsDate(const DateTime& other, const TimeZone& zone, int precision)
    : DateTime(other, precision), zone_(zone) {}

AbsDate::AbsDate(std::string_view text, const TimeZone& zone, int precision)
    : DateTime(text, precision), zone_(zone) {}

AbsDate::AbsDate(int year, int month, int day, int hour, int minute, int second, const TimeZone& zone,
                 int precision)
    : DateTime(year, month, day, hour, minute, second, precision), zone_(zone) {}

// The base starts unset because SetGmtSeconds needs zone_, which is initialised after it.
AbsDate::AbsDate(std::int32_t gmtSeconds, const TimeZone& zone, int precision)
    : DateTime(Unset{}, precision), zone_(zone) {
  SetGmtSeconds(gmtSeconds);
}

TimeZone AbsDate::GetZone() const { return zone_.local ? TimeZoneAt(*this) : zone_; }

void AbsDate::SetGmtSeconds(std::int32_t seconds) {
  // Must come before the offset is used, so that the offset is the one in force at this instant.
  if (zone_.local) zone_ = TimeZoneAtGmt(seconds);
  DateTime local = Epoch();
  local.AddSpan(TimeSpan(seconds));
  // Zero seconds at offset 3600 becomes 01:00:00 on 1 January 1970.
  local.AddSpan(TimeSpan(zone_.EffectiveOffset()));
  SetPacked(local, Precision());
}

// Returns the largest int32 for a special date, so callers must not take that value for an
// ordinary time. Throws XError if the result does not fit.
std::int32_t AbsDate::GetGmtSeconds() const {
  if (SpecialKind() != kOrdinaryDate) return std::numeric_limits<std::int32_t>::max();
  // Widened to 64 bits so that subtracting the offset cannot wrap before the range check.
  const std::int64_t seconds =
      std::int64_t{DateTime::Difference(*this, Epoch()).Seconds()} - GetZone().EffectiveOffset();
  if (seconds > std::numeric_limits<std::int32_t>::max() || seconds < std::numeric_limits<std::int32_t>::min()) {
    throw XError(kLocGmtSeconds, kMsgDateTimeOverflow);
  }
  return static_cast<std::int32_t>(seconds);
}

DateTime AbsDate::GetGmtDateTime() const { return Minus(TimeSpan(GetZone().EffectiveOffset())); }

AbsDate AbsDate::GetCurrentLocal() {
  return AbsDate(static_cast<std::int32_t>(ReadGmtClockSeconds()), GetCurrentTimeZone(), kSecondPrecision);
}

AbsDate AbsDate::GetCurrentGmt() {
  return AbsDate(static_cast<std::int32_t>(ReadGmtClockSeconds()), TimeZone(), kSecondPrecision);
}

std::string FormatRfcDate(const AbsDate& date) {
  const std::int32_t e = date.GetZone().EffectiveOffset();
  const std::string text = date.Format("ddd, dd MMM yyyy HH:mm:ss");
  // A zero offset is written as GMT, even for a local zone.
  if (e == 0) return FormatString("%s GMT", text.c_str());
  const long magnitude = std::labs(e);
  // The sign is written separately because -1800 / 3600 is 0 and would lose it. For -12600 the
  // parts are 3 and 210 % 60 = 30, giving "-0330".
  return FormatString("%s %s%02ld%02ld%s", text.c_str(), e < 0 ? "-" : "+", magnitude / 3600, magnitude / 60 % 60, "");
}
