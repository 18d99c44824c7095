/*
 * Turns dates and times into text by pulling tokens from a scanner over the picture and appending
 * each piece to the output at once. DateTime::Format and FormatTimeWithPicture both prepare two
 * sets of parts, for the start and the end of the value's period, and hand them to
 * FormatWithPicture. Fields are taken from the start parts, except the single field that follows a
 * kPicPeriodEnd token. The clock used by an hour field is remembered in the PictureTokenReader for
 * later AM/PM pieces.
 */
#include "foundation/picture_format.h"

#include "foundation/date.h"
#include "foundation/date_messages.h"
#include "foundation/date_names.h"
#include "foundation/date_time.h"
#include "foundation/date_time_picture.h"
#include "foundation/dtfmt_scanner.h"
#include "foundation/intl_settings.h"
#include "foundation/resource_string.h"
#include "foundation/text_istream.h"
#include "foundation/time_picture.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocField = MakeLocation(kLocProductFoundation, 27, 240);
constexpr std::uint32_t kLocTimePrecision = MakeLocation(kLocProductFoundation, 27, 320);

const char kFullDateTimePicture[] = "d.MMMM.yyyy HH:mm:ss \\hrs";
const char kFullTimePicture[] = "HH:mm:ss \\hrs";

// The scanner being read, and the clock the last hour field was written in.
struct PictureTokenReader {
  DTFMTScanner& scanner;
  // Only hour fields already written count, so an AM/PM piece ahead of the first one sees false
  // and is written out.
  bool clock24 = false;
};

std::string TwoDigits(int value) { return FormatString("%02d", value); }

// The two literals are read even on the 24-hour clock, when nothing is written, because the
// scanner has to move past them. Hours 0-11 take the first text and 12-23 the second.
void FormatAmPmPiece(PictureTokenReader& reader, int hour, std::string& out) {
  std::string am, pm;
  ReadPictureLiterals(reader.scanner, am, pm);
  if (!reader.clock24) out += hour < 12 ? am : pm;
}

void FormatPictureField(PictureTokenReader& reader, int token, const DateTimeParts& p, std::string& out) {
  // The name lists are loaded only for date tokens and names is null otherwise, so a case that
  // uses names must belong to a token that IsDatePictureToken accepts.
  const DateNames* names = IsDatePictureToken(token) ? &LoadAllDateNames() : nullptr;
  switch (token) {
    case kPicDay: out += std::to_string(p.day); break;
    case kPicDay2: out += TwoDigits(p.day); break;
    case kPicWeekdayShort: out += names->shortWeekdays[Date(p.year, p.month, p.day).Weekday()]; break;
    case kPicWeekdayLong: out += names->longWeekdays[Date(p.year, p.month, p.day).Weekday()]; break;
    case kPicWeekShort:
    case kPicWeekLong:
      out += FormatResourceString(token == kPicWeekShort ? kMsgWeekShort : kMsgWeekLong,
                                  DateTime(p, kSecondPrecision).WeekOfMonth());
      break;
    case kPicMonth: out += std::to_string(p.month); break;
    case kPicMonth2: out += TwoDigits(p.month); break;
    // Months count from 1 and the name lists from 0.
    case kPicMonthShort: out += names->shortMonths[p.month - 1]; break;
    case kPicMonthLong: out += names->longMonths[p.month - 1]; break;
    // The year 2005 gives 5 and is written "05".
    case kPicYear2: out += TwoDigits(p.year % 100); break;
    case kPicYear4: out += std::to_string(p.year); break;
    case kPicHour12:
    case kPicHour12Two: {
      reader.clock24 = false;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      const int hour = p.hour % 12 == 0 ? 12 : p.hour % 12;
      out += token == kPicHour12 ? std::to_string(hour) : TwoDigits(hour);
      break;
    }
    case kPicHour24: reader.clock24 = true; out += std::to_string(p.hour); break;
    case kPicHour24Two: reader.clock24 = true; out += TwoDigits(p.hour); break;
    case kPicMinute: out += TwoDigits(p.minute); break;
    case kPicSecond: out += TwoDigits(p.second); break;
    case kPicOpenAmPm: FormatAmPmPiece(reader, p.hour, out); break;
    // FormatWithPicture handles literals and period marks itself, but passes on whatever token
    // follows a period mark, so one of those in that place also ends here.
    default: throw XError(kLocField, kInternalErrorId);
  }
}

// Writes the picture: fields from the start of the value's period, and after ">" from its end.
std::string FormatWithPicture(std::string_view picture, bool dateMode, const DateTimeParts& start,
                              const DateTimeParts& end) {
  TextIStream input(picture);
  DTFMTScanner scanner(&input);
  if (dateMode) scanner.SetDateMode();
  PictureTokenReader reader{scanner};
  std::string out;
  for (int token = scanner.NextToken(); token != kPicEnd; token = scanner.NextToken()) {
    if (token == kPicLiteral) {
      out += scanner.Literal();
    } else if (token == kPicPeriodEnd) {
      const int field = scanner.NextToken();
      // A period mark at the very end of the picture writes nothing; the text built so far is
      // returned.
      if (field == kPicEnd) break;
      FormatPictureField(reader, field, end, out);
    } else {
      FormatPictureField(reader, token, start, out);
    }
  }
  return out;
}
}  // namespace

// With the short date "M/d/yy", a day-precision value gets just that picture, while a finer one
// gets a blank and a time picture after it.
std::string DefaultDateTimePicture(std::string_view picture, int precision) {
  if (!picture.empty()) return std::string(picture);
  std::string result = IntlShortDate();
  if (DateTimePrecisionRank(precision) > DateTimePrecisionRank(kDayPrecision)) {
    result += ' ';
    result += DefaultTimePicture({}, TimePrecisionOf(precision));
  }
  return result;
}

std::string FormatTimeWithPicture(std::string_view picture, int hour, int minute, int second,
                                  int timePrecision) {
  // Checked before the shift below, so that the resulting date-time precision stays within 4-8.
  if (timePrecision < kTimeHour || timePrecision > kTimeQuarterHour) {
    throw XError(kLocTimePrecision, kInternalErrorId);
  }
  // Time precisions 0-4 name the same periods as the date-time precisions 4-8.
  const int precision = timePrecision + kHourPrecision;
  // The fixed date only completes the parts that EndOfPeriod works on; the picture is read without
  // date mode.
  const DateTimeParts start = {2000, 1, 1, static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute),
                               static_cast<std::int16_t>(second)};
  DateTimeParts end = start;
  DateTime::EndOfPeriod(end, precision);
  return FormatWithPicture(picture, false, start, end);
}

std::string DateTime::Format(std::string_view picture) const {
  // Unknown and infinite dates return their fixed text here, whatever the picture says.
  switch (SpecialKind()) {
    case kUnknownDate: return ResourceString(kMsgUnknownDate);
    case kInfiniteDate: return ResourceString(kMsgInfiniteDate);
    default: break;
  }
  const std::string text = DefaultDateTimePicture(picture, precision_);
  DateTimeParts start = GetParts();
  // Only the mode of the compiled picture is used; FormatWithPicture scans the text again to write
  // it.
  DateTimePicture compiled;
  ParseDatePicture(text, compiled);
  // A week-number picture is written from the Wednesday of the value's week instead of the value's
  // own day. This must come before end is copied from start, so that both ends of the period use
  // the moved day.
  if (compiled.mode == kWeekNumberMode) start = WednesdayOfWeek(*this).GetParts();
  DateTimeParts end = start;
  EndOfPeriod(end, precision_);
  return FormatWithPicture(text, true, start, end);
}

std::string DateTime::FormatFull() const { return Format(kFullDateTimePicture); }

std::string Time::Format(std::string_view picture) const {
  // The default picture is resolved here because FormatTimeWithPicture does not replace an empty
  // one.
  return FormatTimeWithPicture(DefaultTimePicture(picture, precision_), hour_, minute_, second_, precision_);
}

std::string Time::FormatFull() const { return Format(kFullTimePicture); }
