// AbsDate: a local date and time together with the zone it is expressed in, and its conversions
// to and from seconds since 1970 GMT.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/date_time.h"
#include "store/time_zone.h"

class AbsDate : public DateTime {
 public:
  AbsDate();  // UNKNOWN at second precision in zone {0, 0}
  AbsDate(const TimeZone& zone, int precision);  // UNKNOWN
  AbsDate(const DateTimeParts& parts, const TimeZone& zone, int precision);
  AbsDate(const DateTime& other, const TimeZone& zone, int precision);
  AbsDate(std::string_view text, const TimeZone& zone, int precision);
  AbsDate(int year, int month, int day, int hour, int minute, int second, const TimeZone& zone, int precision);
  AbsDate(std::int32_t gmtSeconds, const TimeZone& zone, int precision);

  void SetGmtSeconds(std::int32_t seconds);
  // UNKNOWN and INFINITY give 2147483647; a date beyond the 32-bit range throws 4199.
  std::int32_t GetGmtSeconds() const;
  DateTime GetGmtDateTime() const;
  void SetZone(const TimeZone& zone) { zone_ = zone; }
  // A local zone comes with the daylight saving of the value's own moment.
  TimeZone GetZone() const;

  static AbsDate GetCurrentLocal();
  static AbsDate GetCurrentGmt();

 private:
  TimeZone zone_;
};

// "ddd, dd MMM yyyy HH:mm:ss" and the zone: " GMT", or a sign and four digits.
std::string FormatRfcDate(const AbsDate& date);
