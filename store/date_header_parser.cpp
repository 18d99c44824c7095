#include "store/date_header_parser.h"

#include "foundation/text_istream.h"
#include "foundation/xerror.h"
#include "store/date_scanner.h"

namespace {
bool IsDayNumber(int token) { return token == kDateDigits1 || token == kDateDigits2; }

// Two-digit years: 00-49 are 2000-2049, 50-99 are 1950-1999.
int FullYear(int twoDigits) { return twoDigits < 50 ? 2000 + twoDigits : 1900 + twoDigits; }

// The zone that starts with token; false when a sign is not followed by four digits.
bool ReadZone(DATEScanner& scanner, int token, TimeZone& zone) {
  switch (token) {
    case kDateZone:
      zone.offset = scanner.TokenValue()->value;
      zone.daylight = scanner.TokenValue()->daylight;
      return true;
    case kDateMinus:
    case kDatePlus:
      if (scanner.Scan() != kDateDigits4) return false;
      zone.offset = ZoneDigitsToSeconds(scanner.TokenValue()->value) * (token == kDateMinus ? -1 : 1);
      return true;
    case kDateDigits4:
      zone.offset = ZoneDigitsToSeconds(scanner.TokenValue()->value);
      return true;
    default:
      if (AssumeLocalZone()) zone = GetCurrentTimeZone();
      return true;
  }
}

// Whether the date can be stored as seconds since 1970 GMT.
bool FitsStoredSeconds(const AbsDate& date) {
  try {
    date.GetGmtSeconds();
    return true;
  } catch (const XError&) {
    return false;
  }
}
}  // namespace

std::int32_t ZoneDigitsToSeconds(std::int32_t n) { return n / 100 * 3600 + n % 100 * 60; }

int DateHeaderParser::Parse(std::istream& input, AbsDate& result) {
  DATEScanner scanner(&input);
  const DATESTYPE& value = *scanner.TokenValue();
  int token = scanner.Scan();
  if (token == kDateWeekday) {
    if (scanner.Scan() != kDateComma) return 0;
    token = scanner.Scan();
  }
  if (!IsDayNumber(token)) return 0;
  const int day = value.value;
  if (scanner.Scan() != kDateMonth) return 0;
  const int month = value.value;
  token = scanner.Scan();
  if (token != kDateDigits2 && token != kDateDigits4) return 0;
  const int year = token == kDateDigits2 ? FullYear(value.value) : value.value;
  if (!IsDayNumber(scanner.Scan())) return 0;
  const int hour = value.value;
  if (scanner.Scan() != kDateColon || scanner.Scan() != kDateDigits2) return 0;
  const int minute = value.value;
  int second = 0;
  token = scanner.Scan();
  if (token == kDateColon) {
    if (scanner.Scan() != kDateDigits2) return 0;
    second = value.value;
    token = scanner.Scan();
  }
  TimeZone zone;
  if (!ReadZone(scanner, token, zone)) return 0;
  const DateTimeParts parts = {static_cast<std::int16_t>(year),   static_cast<std::int16_t>(month),
                               static_cast<std::int16_t>(day),    static_cast<std::int16_t>(hour),
                               static_cast<std::int16_t>(minute), static_cast<std::int16_t>(second)};
  if (!DateTime::IsValidParts(parts)) return 0;
  result = AbsDate(parts, zone, kSecondPrecision);
  return 1;
}

AbsDate ParseDateHeader(std::string_view text) {
  AbsDate result;
  TextIStream input(text);
  try {
    if (DateHeaderParser::Parse(input, result) && FitsStoredSeconds(result)) return result;
  } catch (const XError&) {
    // A symbol too long for the scanner makes the text as unreadable as any other garbage.
  }
  return AbsDate::GetCurrentGmt();
}
