// Reading typed dates and times: numbers in the machine's date order, month names, AM and PM.
#include <string>

#include "foundation/date_messages.h"
#include "foundation/date_names.h"
#include "foundation/date_time.h"
#include "foundation/date_time_picture.h"
#include "foundation/dtpars_scanner.h"
#include "foundation/intl_settings.h"
#include "foundation/resource_string.h"
#include "foundation/system_clock.h"
#include "foundation/text_istream.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocDateUnreadable = MakeLocation(kLocProductFoundation, 19, 819);
constexpr std::uint32_t kLocDateInvalid = MakeLocation(kLocProductFoundation, 19, 923);
constexpr std::uint32_t kLocTimeUnreadable = MakeLocation(kLocProductFoundation, 29, 494);

enum AmPm { kNoAmPm, kAm, kPm };

// Letters A-Z match either case; every other character matches only itself.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// A second, different AM or PM word is a conflict.
void MatchAmPm(std::string_view word, AmPm& state, bool& conflict) {
  AmPm found = kNoAmPm;
  const bool clock24 = IntlTime() != 0;
  if (EqualsIgnoringCase(word, ResourceString(kMsgAm)) || (clock24 && EqualsIgnoringCase(word, IntlAmText()))) {
    found = kAm;
  } else if (EqualsIgnoringCase(word, ResourceString(kMsgPm)) || (clock24 && EqualsIgnoringCase(word, IntlPmText()))) {
    found = kPm;
  }
  if (found == kNoAmPm) return;
  if (state != kNoAmPm && state != found) {
    conflict = true;
  } else {
    state = found;
  }
}

// The hour of a 12-hour clock reading; false when the hour does not exist there.
bool ApplyAmPm(AmPm state, unsigned& hour) {
  if (state == kNoAmPm) return true;
  if (hour < 1 || hour > 12) return false;
  if (state == kAm && hour == 12) hour = 0;
  if (state == kPm && hour != 12) hour += 12;
  return true;
}

// Positions of year, month and day among the first three numbers, by the short date's order.
struct DateOrder {
  int year;
  int month;
  int day;
};

DateOrder ShortDateOrder() {
  DateTimePicture picture;
  CompileDateTimePicture({}, picture);
  switch (picture.fieldOrder) {
    case kDayMonthYear: return {2, 1, 0};
    case kYearMonthDay: return {0, 1, 2};
    default: return {2, 0, 1};
  }
}

// Recognises a month name or an AM/PM word; other words (weekdays, zones) are ignored.
void MatchName(std::string_view word, int& month, AmPm& state, bool& conflict) {
  const DateNames& names = LoadAllDateNames();
  for (int m = 1; m <= 12; ++m) {
    if (EqualsIgnoringCase(word, names.shortMonths[m - 1]) || EqualsIgnoringCase(word, names.longMonths[m - 1]) ||
        EqualsIgnoringCase(word, names.longMonthsAlt[m - 1])) {
      if (month != 0 && month != m) {
        conflict = true;
      } else {
        month = m;
      }
      return;
    }
  }
  MatchAmPm(word, state, conflict);
}

// Hands each token of the text to onToken until the end or until onToken returns false. A word
// longer than the scanner holds is no part of a date or time: the text is then unreadable (false)
// rather than an error of its own.
template <typename OnToken>
bool ScanTokens(std::string_view text, OnToken onToken) {
  TextIStream input(text);
  DTPARSScanner scanner(&input);
  try {
    for (int token = scanner.Scan(); token != 0 && onToken(scanner, token); token = scanner.Scan()) {
    }
  } catch (const XError& error) {
    if (error.MessageId() != kMsgSymbolTooLong) throw;
    return false;
  }
  return true;
}
}  // namespace

int DateTime::Parse(std::string_view text, bool throwFlag) {
  if (EqualsIgnoringCase(text, ResourceString(kMsgUnknownDate))) {
    SetSpecial(kUnknownDate);
    return 1;
  }
  if (EqualsIgnoringCase(text, ResourceString(kMsgInfiniteDate))) {
    SetSpecial(kInfiniteDate);
    return 1;
  }
  unsigned numbers[6];
  int count = 0;
  int month = 0;
  AmPm amPm = kNoAmPm;
  bool conflict = false;
  const auto fail = [&](std::uint32_t location) {
    if (throwFlag) throw XError(location, kMsgInvalidDateTime);
    return 0;
  };
  const bool scanned = ScanTokens(text, [&](const DTPARSScanner& scanner, int token) {
    if (token == DTPARSScanner::kNumber) {
      if (count < (month != 0 ? 5 : 6)) {
        numbers[count++] = scanner.NumberValue();
      } else {
        conflict = true;
      }
    } else if (token == DTPARSScanner::kWord) {
      const int before = month;
      MatchName(scanner.TokenText(), month, amPm, conflict);
      if (before == 0 && month != 0 && count == 6) conflict = true;
    } else {
      throw XError(kLocDateUnreadable, kInternalErrorId);
    }
    return !conflict;
  });
  if (!scanned || conflict || count < 2 || (count == 2 && month == 0)) return fail(kLocDateUnreadable);

  const DateOrder order = ShortDateOrder();
  unsigned year, day;
  int next;
  if (month != 0) {
    const bool firstIsYear = numbers[0] > 99 || order.day >= order.year;
    year = firstIsYear ? numbers[0] : numbers[1];
    day = firstIsYear ? numbers[1] : numbers[0];
    next = 2;
  } else if (numbers[0] < 100 && numbers[1] < 100 && numbers[2] < 100) {
    year = numbers[order.year];
    month = static_cast<int>(numbers[order.month]);
    day = numbers[order.day];
    next = 3;
  } else {
    const int yearAt = numbers[0] > 99 ? 0 : (numbers[1] > 99 ? 1 : 2);
    unsigned others[2];
    for (int i = 0, j = 0; i < 3; ++i) {
      if (i != yearAt) others[j++] = numbers[i];
    }
    year = numbers[yearAt];
    const bool monthFirst = order.month < order.day;
    month = static_cast<int>(monthFirst ? others[0] : others[1]);
    day = monthFirst ? others[1] : others[0];
    next = 3;
  }
  if (year < 100) year += ReadLocalClock().year / 100 * 100;
  unsigned time[3] = {0, 0, 0};
  for (int i = 0; i < 3 && next + i < count; ++i) time[i] = numbers[next + i];
  if (next < count && !ApplyAmPm(amPm, time[0])) return fail(kLocDateUnreadable);
  if (!Set(static_cast<int>(year), month, static_cast<int>(day), static_cast<int>(time[0]),
           static_cast<int>(time[1]), static_cast<int>(time[2]), false)) {
    return fail(kLocDateInvalid);
  }
  return 1;
}

int Time::Parse(std::string_view text, bool throwFlag) {
  unsigned numbers[3] = {0, 0, 0};
  int count = 0;
  AmPm amPm = kNoAmPm;
  bool conflict = false;
  const bool scanned = ScanTokens(text, [&](const DTPARSScanner& scanner, int token) {
    if (token == DTPARSScanner::kNumber) {
      if (count < 3) {
        numbers[count++] = scanner.NumberValue();
      } else {
        conflict = true;
      }
    } else {
      MatchAmPm(scanner.TokenText(), amPm, conflict);
    }
    return !conflict;
  });
  if (!scanned || conflict || count == 0 || !ApplyAmPm(amPm, numbers[0]) || !Set(numbers[0], numbers[1], numbers[2], false)) {
    if (throwFlag) throw XError(kLocTimeUnreadable, kMsgInvalidTime);
    return 0;
  }
  return 1;
}
