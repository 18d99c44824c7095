#include "store/date_header_parser.h"

#include <limits>
#include <optional>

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

// The usual form, read without a stream: "[Wkd,] D Mon YYYY HH:MM[:SS] +HHMM" (or a zone word)
// with any blanks
// between the parts and anything after the zone. False for anything else, which the scanner reads
// (with the same result for what this one takes).
class UsualDate {
 public:
  explicit UsualDate(std::string_view text) : at(text.data()), end(text.data() + text.size()) {}

  bool Read(DateTimeParts& parts, TimeZone& zone) {
    if (ReadExact(parts, zone)) return true;
    Blanks();
    if (at < end && IsAlpha(*at)) {
      if (!Word(kWeekdays) || !Char(',')) return false;
    }
    int day, month, year, hour, minute, second = 0;
    const int dayDigits = Number(day);
    if (dayDigits != 1 && dayDigits != 2) return false;
    month = Word(kMonths);
    if (month == 0) return false;
    const int yearDigits = Number(year);
    if (yearDigits == 2)
      year = year < 50 ? 2000 + year : 1900 + year;
    else if (yearDigits != 4)
      return false;
    const int hourDigits = Number(hour);
    if ((hourDigits != 1 && hourDigits != 2) || !Char(':') || Number(minute) != 2) return false;
    Blanks();
    if (at < end && *at == ':') {
      ++at;
      if (Number(second) != 2) return false;
    }
    Blanks();
    if (at < end && IsAlpha(*at)) {
      const char* start = at;
      while (at < end && IsAlpha(*at)) ++at;
      if (!FindDateZoneWord(start, static_cast<int>(at - start), zone.offset, zone.daylight)) return false;
    } else {
      if (at == end || (*at != '+' && *at != '-')) return false;
      const bool west = *at++ == '-';
      int digits;
      if (Number(digits) != 4) return false;
      zone.offset = ZoneDigitsToSeconds(digits) * (west ? -1 : 1);
    }
    parts = {static_cast<std::int16_t>(year),   static_cast<std::int16_t>(month),
             static_cast<std::int16_t>(day),    static_cast<std::int16_t>(hour),
             static_cast<std::int16_t>(minute), static_cast<std::int16_t>(second)};
    return !tooLong;
  }

 private:
  // The commonest spelling exactly, "[Wkd, ]D Mon YYYY HH:MM:SS +HHMM" (or a zone word) with
  // single blanks, read at fixed places; anything else is left to the general steps, which read
  // this the same.
  bool ReadExact(DateTimeParts& parts, TimeZone& zone) const {
    const char* p = at;
    if (end - p >= 5 && IsAlpha(*p)) {
      if (!InTable(p, kWeekdays) || p[3] != ',' || p[4] != ' ') return false;
      p += 5;
    }
    // "D Mon YYYY HH:MM:SS Z" at the least.
    if (end - p < 21 || !IsDigit(p[0])) return false;
    int day = p[0] - '0';
    if (IsDigit(*++p)) day = day * 10 + (*p++ - '0');
    if (end - p < 20 || p[0] != ' ' || p[4] != ' ' || p[9] != ' ' || p[12] != ':' || p[15] != ':' || p[18] != ' ')
      return false;
    const int month = InTable(p + 1, kMonths);
    int year, hour, minute, second;
    if (month == 0 || !Digits(p + 5, 4, year) || !Digits(p + 10, 2, hour) || !Digits(p + 13, 2, minute) ||
        !Digits(p + 16, 2, second))
      return false;
    p += 19;
    if (IsAlpha(*p)) {
      const char* start = p;
      while (p < end && IsAlpha(*p)) ++p;
      if (!FindDateZoneWord(start, static_cast<int>(p - start), zone.offset, zone.daylight)) return false;
    } else {
      int digits;
      if ((*p != '+' && *p != '-') || end - p < 5 || !Digits(p + 1, 4, digits) || (end - p > 5 && IsDigit(p[5])))
        return false;
      zone.offset = ZoneDigitsToSeconds(digits) * (*p == '-' ? -1 : 1);
    }
    parts = {static_cast<std::int16_t>(year),   static_cast<std::int16_t>(month),
             static_cast<std::int16_t>(day),    static_cast<std::int16_t>(hour),
             static_cast<std::int16_t>(minute), static_cast<std::int16_t>(second)};
    return true;
  }

  static constexpr const char* kWeekdays[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  static bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
  static char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool Digits(const char* p, int n, int& value) {
    value = 0;
    for (int i = 0; i < n; ++i) {
      if (!IsDigit(p[i])) return false;
      value = value * 10 + (p[i] - '0');
    }
    return true;
  }
  // 1 + the index of the table's word that the three characters spell in any case; 0 for none.
  template <std::size_t N>
  static int InTable(const char* p, const char* const (&table)[N]) {
    const char a = Upper(p[0]), b = Upper(p[1]), c = Upper(p[2]);
    for (std::size_t i = 0; i < N; ++i)
      if (a == table[i][0] && b == table[i][1] && c == table[i][2]) return static_cast<int>(i) + 1;
    return 0;
  }

  // A run as long as the scanner's symbol limit makes the scanner refuse the text.
  void Blanks() {
    const char* start = at;
    while (at < end && (*at == ' ' || *at == '\t')) ++at;
    if (at - start >= kScannerSymbolLimit) tooLong = true;
  }
  bool Char(char c) {
    Blanks();
    if (at == end || *at != c) return false;
    ++at;
    return true;
  }
  // The count of digits of the number after blanks; a run of five or more counts as 5.
  int Number(int& value) {
    Blanks();
    value = 0;
    int digits = 0;
    for (; at < end && *at >= '0' && *at <= '9'; ++at)
      if (++digits <= 4) value = value * 10 + (*at - '0');
    return digits > 4 ? 5 : digits;
  }
  // 1 + the index of the three-letter word of the table after blanks; 0 for any other letters.
  template <std::size_t N>
  int Word(const char* const (&table)[N]) {
    Blanks();
    const char* start = at;
    while (at < end && IsAlpha(*at)) ++at;
    return at - start == 3 ? InTable(start, table) : 0;
  }

  static constexpr long kScannerSymbolLimit = 128;
  const char* at;
  const char* end;
  bool tooLong = false;
};

// Days from 1970-01-01 to the date of the Gregorian calendar, which the program's calendar
// follows from 1901 to 2099.
std::int64_t DaysSince1970(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400;  // y is positive here
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

// The GMT seconds of valid parts of 1901 to 2099 within the limits of GetGmtSeconds (at most
// 24,855 days from 1970, local and GMT seconds in 32 bits); none otherwise.
std::optional<std::int32_t> SecondsOfRecentDate(const DateTimeParts& parts, const TimeZone& zone) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMaxSpanDays = 24855;
  if (parts.year < 1901 || parts.year > 2099) return std::nullopt;
  const std::int64_t days = DaysSince1970(parts.year, parts.month, parts.day);
  if (days < -kMaxSpanDays || days > kMaxSpanDays) return std::nullopt;
  const std::int64_t local = days * 86400 + parts.hour * 3600 + parts.minute * 60 + parts.second;
  const std::int64_t gmt = local - zone.EffectiveOffset();
  if (local < kLow || local > kHigh || gmt < kLow || gmt > kHigh) return std::nullopt;
  return static_cast<std::int32_t>(gmt);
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
  DateTimeParts parts;
  TimeZone zone;
  if (UsualDate(text).Read(parts, zone) && DateTime::IsValidParts(parts)) {
    result = AbsDate(parts, zone, kSecondPrecision);
    if (FitsStoredSeconds(result)) return result;
  }
  TextIStream input(text);
  try {
    if (DateHeaderParser::Parse(input, result) && FitsStoredSeconds(result)) return result;
  } catch (const XError&) {
    // A symbol too long for the scanner makes the text as unreadable as any other garbage.
  }
  return AbsDate::GetCurrentGmt();
}

std::optional<std::int32_t> ParseUsualDateSeconds(std::string_view text) {
  DateTimeParts parts;
  TimeZone zone;
  if (UsualDate(text).Read(parts, zone) && DateTime::IsValidParts(parts)) return SecondsOfRecentDate(parts, zone);
  return std::nullopt;
}

std::int32_t ParseDateHeaderSeconds(std::string_view text) {
  if (const std::optional<std::int32_t> seconds = ParseUsualDateSeconds(text)) return *seconds;
  return ParseDateHeader(text).GetGmtSeconds();
}
