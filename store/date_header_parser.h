// Reading the value of a Date header in the RFC 822 date-time syntax.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "store/abs_date.h"

class DateHeaderParser {
 public:
  // 1 and the result set when the text is readable, else 0 and the result untouched.
  static int Parse(std::istream& input, AbsDate& result);
};

// The date of a Date header value at second precision; unreadable text gives the present moment.
AbsDate ParseDateHeader(std::string_view text);
// The same date in GMT seconds since 1970, as ParseDateHeader(text).GetGmtSeconds() gives it; the
// usual form of a date from 1901 to 2099 is counted directly, without the calendar's objects.
std::int32_t ParseDateHeaderSeconds(std::string_view text);
// The seconds of the usual form of a date from 1901 to 2099 alone, read without settings or the
// clock (any thread may ask); none for anything else.
std::optional<std::int32_t> ParseUsualDateSeconds(std::string_view text);
// A four-digit zone such as 0530 in seconds.
std::int32_t ZoneDigitsToSeconds(std::int32_t n);
