/*
 * Turns date picture text such as "dddd, d. MMMM yyyy" into a DateTimePicture record, formats
 * values from that record and can write the record back as picture text. ParseDatePicture scans
 * the text twice, once for the time part and once through DatePictureCompiler, which notes styles
 * and separators, and then fills the gaps with defaults. FormatDatePart chooses the day, week or
 * period form by the mode and joins the pieces through FormatDatePieces. A field style of 0 means
 * the field is absent, and a style that has no token or text raises an internal error.
 */
#include "foundation/date_time_picture.h"

#include "foundation/date_messages.h"
#include "foundation/date_names.h"
#include "foundation/dtfmt_scanner.h"
#include "foundation/picture_format.h"
#include "foundation/resource_string.h"
#include "foundation/text_istream.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocCompileToken = MakeLocation(kLocProductFoundation, 19, 1210);
constexpr std::uint32_t kLocPictureText = MakeLocation(kLocProductFoundation, 19, 1320);
constexpr std::uint32_t kLocFieldStyle = MakeLocation(kLocProductFoundation, 21, 140);
constexpr std::uint32_t kLocTextTooLong = MakeLocation(kLocProductFoundation, 21, 260);

constexpr std::size_t kDatePartMax = 100;
constexpr std::size_t kWeekPieceMax = 9;

// Longer text is cut to max characters without an error.
void StoreBounded(std::string& field, const std::string& text, std::size_t max) {
  field = text.substr(0, max);
}

// The field kinds and the picture tokens of their styles 1-4.
enum FieldKind { kWeekdayField, kMonthField, kDayField, kYearField };
// Rows follow the order of FieldKind and a style is its column plus one, so styles 3 and 4 of the
// day row are the week tokens. A null marks a style the field lacks; StyleToken throws on it.
const char* const kStyleTokens[4][4] = {
    {nullptr, nullptr, "ddd", "dddd"},
    {"M", "MM", "MMM", "MMMM"},
    {"d", "dd", "www", "wwww"},
    {"yy", "yyyy", nullptr, nullptr},
};

// Notes a day, week, month or year token in the record.
struct DatePictureCompiler {
  DateTimePicture& result;
  // Text of the latest literal. Using it does not clear it, so it stays until the next literal
  // replaces it.
  std::string literal;
  int dateTokens = 0;
  // True while the last token was the period marker: the literal in front of the marker belongs to
  // the period, so the field after it must not store it as a field separator.
  bool afterMarker = false;
  bool markerSeen = false;
  bool weekdaySeen = false;
  bool timeSeparatorTaken = false;
  int previousToken = 0;

  void NoteDateField(int token) {
    if (result.weekdaySeparator.empty()) StoreBounded(result.weekdaySeparator, literal, kDateSeparatorMax);
    // The first token of a field sets its style, so a field repeated for the end of a period
    // changes nothing. Token codes run in style order: kPicDay2 - kPicDay + 1 gives 2.
    if (token >= kPicDay && token <= kPicDay2 && result.dayStyle == 0) result.dayStyle = token - kPicDay + 1;
    if (token >= kPicWeekShort && token <= kPicWeekLong && result.dayStyle == 0) {
      result.dayStyle = token - kPicWeekShort + 3;
    }
    if (token >= kPicMonth && token <= kPicMonthLong && result.monthStyle == 0) {
      result.monthStyle = token - kPicMonth + 1;
    }
    if (token >= kPicYear2 && token <= kPicYear4 && result.yearStyle == 0) result.yearStyle = token - kPicYear2 + 1;
    // The first date field decides the order; a month leaves the default of month, day, year.
    if (dateTokens++ == 0) {
      if (token >= kPicYear2) {
        result.fieldOrder = kYearMonthDay;
      } else if (token <= kPicDay2 || (token >= kPicWeekShort && token <= kPicWeekLong)) {
        result.fieldOrder = kDayMonthYear;
      }
    } else if (!afterMarker) {
      // In "d. MMMM yyyy" the MMMM stores ". " as the first separator and yyyy stores " " as the
      // second.
      if (result.firstSeparator.empty()) {
        StoreBounded(result.firstSeparator, literal, kDateSeparatorMax);
      } else if (result.secondSeparator.empty()) {
        StoreBounded(result.secondSeparator, literal, kDateSeparatorMax);
      }
    }
  }

  void NoteTimeField() {
    result.hasTime = true;
    // Taken once, where the picture passes from another token to a time field: in "M/d/yy h:mm"
    // the h stores " ", while mm follows a time token and stores nothing.
    if (!timeSeparatorTaken && previousToken != 0 && !IsTimePictureToken(previousToken)) {
      timeSeparatorTaken = true;
      if (result.dateTimeSeparator.empty()) StoreBounded(result.dateTimeSeparator, literal, kShortSeparatorMax);
    }
  }

  void Read(DTFMTScanner& scanner) {
    for (int token = scanner.NextToken(); token != kPicEnd; token = scanner.NextToken()) {
      if (token == kPicLiteral) {
        literal = scanner.Literal();
        // Skips the bookkeeping below, so previousToken and afterMarker still describe the last
        // token that was not a literal.
        continue;
      }
      if (token == kPicWeekdayShort || token == kPicWeekdayLong) {
        if (!weekdaySeen) result.weekdayStyle = token == kPicWeekdayShort ? 3 : 4;
        weekdaySeen = true;
      } else if (IsDatePictureToken(token)) {
        NoteDateField(token);
      } else if (IsTimePictureToken(token)) {
        NoteTimeField();
      } else if (token == kPicOpenAmPm) {
        // The literals inside the AM/PM brackets must not become date separators, so they are read
        // past here. An unclosed bracket ends at kPicEnd.
        for (int skipped = scanner.NextToken(); skipped != kPicEnd && skipped != kPicCloseAmPm;
             skipped = scanner.NextToken()) {
        }
      } else if (token == kPicPeriodEnd) {
        markerSeen = true;
        if (result.periodSeparator.empty()) StoreBounded(result.periodSeparator, literal, kShortSeparatorMax);
      } else {
        throw XError(kLocCompileToken, kInternalErrorId);
      }
      afterMarker = token == kPicPeriodEnd;
      previousToken = token;
    }
  }
};

// Month style 3 gives "MMM", or ">MMM" for the end of a period.
std::string StyleToken(FieldKind kind, int style, bool periodEnd) {
  const char* token = style >= 1 && style <= 4 ? kStyleTokens[kind][style - 1] : nullptr;
  // The end of a period has no week or weekday token.
  if (!token || (periodEnd && (kind == kWeekdayField || (kind == kDayField && style > 2)))) {
    throw XError(kLocPictureText, kInternalErrorId);
  }
  return periodEnd ? std::string(">") + token : std::string(token);
}

// The date fields of a picture in its order, as picture text.
std::string DateFieldsText(const DateTimePicture& picture, bool periodEnd) {
  std::string fields[3];
  const std::pair<FieldKind, int> byOrder[3][3] = {
      {{kMonthField, picture.monthStyle}, {kDayField, picture.dayStyle}, {kYearField, picture.yearStyle}},
      {{kDayField, picture.dayStyle}, {kMonthField, picture.monthStyle}, {kYearField, picture.yearStyle}},
      {{kYearField, picture.yearStyle}, {kMonthField, picture.monthStyle}, {kDayField, picture.dayStyle}},
  };
  std::string text;
  int written = 0;
  for (const auto& [kind, style] : byOrder[picture.fieldOrder]) {
    // An absent field takes no separator, so a month and a year alone are joined by
    // firstSeparator.
    if (style == 0) continue;
    if (written == 1) text += picture.firstSeparator;
    if (written == 2) text += picture.secondSeparator;
    text += StyleToken(kind, style, periodEnd);
    ++written;
  }
  return text;
}

void AppendPieces(const DateTimePicture& picture, const DateTime& value, std::string& text) {
  std::string day;
  // FormatDayField throws on the week styles, so the week text is made here. The caller has
  // already moved the value to its Wednesday, which decides the month the week is counted in.
  if (picture.mode == kWeekNumberMode) {
    day = FormatResourceString(picture.dayStyle == 4 ? kMsgWeekLong : kMsgWeekShort, value.WeekOfMonth())
              .substr(0, kWeekPieceMax);
  } else {
    day = FormatDayField(value, picture.dayStyle);
  }
  FormatDatePieces(picture, text, day, FormatMonthField(value, picture.monthStyle),
                   FormatYearField(value, picture.yearStyle));
}
}  // namespace

DateTime WednesdayOfWeek(const DateTime& value) {
  // Weekday counts from Sunday as 0, so a Sunday moves three days on and a Saturday three days
  // back.
  return DateTime(value, kSecondPrecision).Plus(TimeSpan((3 - value.Weekday()) * 86400));
}

void ParseDatePicture(std::string_view picture, DateTimePicture& result) {
  result = DateTimePicture();
  // Fills the time part from the same text. The reset above must come first, or it would wipe this
  // result.
  ParseTimePicture(picture, result.time, true);
  TextIStream input(picture);
  DTFMTScanner scanner(&input);
  // Must precede the first token, or the letters d, w, M and y would be read as literal text.
  scanner.SetDateMode();
  DatePictureCompiler compiler{result, {}};
  compiler.Read(scanner);
  // A period marker outranks a week style when the mode is chosen.
  if (compiler.markerSeen) {
    result.mode = kPeriodMode;
    if (result.periodSeparator.empty()) result.periodSeparator = " ";
  } else if (result.dayStyle >= 3) {
    result.mode = kWeekNumberMode;
  }
  if (result.weekdayStyle == 0) {
    // NoteDateField may have put a field separator here: in "d.M.yyyy" the M finds it empty and
    // stores ".".
    result.weekdaySeparator.clear();
  } else if (result.weekdaySeparator.empty()) {
    result.weekdaySeparator = " ";
  }
  const int fields = (result.dayStyle != 0) + (result.monthStyle != 0) + (result.yearStyle != 0);
  // Fields written without literals still get a blank between them: "ddMMMyy" shows 5 May 2024 as
  // "05 May 24" with English names.
  if (fields > 1 && result.firstSeparator.empty()) result.firstSeparator = " ";
  if (fields == 3 && result.secondSeparator.empty()) result.secondSeparator = result.firstSeparator;
  if (result.hasTime && result.dateTimeSeparator.empty()) result.dateTimeSeparator = " ";
}

void CompileDateTimePicture(std::string_view picture, DateTimePicture& result) {
  ParseDatePicture(DefaultDateTimePicture(picture, kSecondPrecision), result);
  if (picture.empty()) {
    // Set after parsing, because ParseDatePicture resets the record. The flag makes
    // DateTimePictureText return an empty text and lets FormatDatePart leave out the time.
    result.isDefault = true;
    result.time.fromIntl = true;
  }
}

std::string FormatDayField(const DateTime& value, int style) {
  switch (style) {
    case 0: return {};
    case 1: return std::to_string(value.Day());
    case 2: return FormatString("%02d", value.Day());
    default: throw XError(kLocFieldStyle, kInternalErrorId);
  }
}

std::string FormatMonthField(const DateTime& value, int style) {
  switch (style) {
    case 0: return {};
    case 1: return std::to_string(value.Month());
    case 2: return FormatString("%02d", value.Month());
    case 3: return LoadAllDateNames().shortMonths[value.Month() - 1];
    case 4: return LoadAllDateNames().longMonths[value.Month() - 1];
    default: throw XError(kLocFieldStyle, kInternalErrorId);
  }
}

std::string FormatYearField(const DateTime& value, int style) {
  switch (style) {
    case 0: return {};
    // Keeps the leading zero: 2005 gives "05".
    case 1: return FormatString("%02d", value.Year() % 100);
    case 2: return std::to_string(value.Year());
    default: throw XError(kLocFieldStyle, kInternalErrorId);
  }
}

void FormatDatePieces(const DateTimePicture& picture, std::string& text, const std::string& day,
                      const std::string& month, const std::string& year) {
  const std::string* const byOrder[3][3] = {{&month, &day, &year}, {&day, &month, &year}, {&year, &month, &day}};
  const std::string* const* pieces = byOrder[picture.fieldOrder];
  // Both separators are written even around an empty piece. For "MMM yyyy" the day and
  // secondSeparator are empty, so the result is still "May 2024".
  text += *pieces[0];
  text += picture.firstSeparator;
  text += *pieces[1];
  text += picture.secondSeparator;
  text += *pieces[2];
}

std::string FormatDatePart(const DateTime& value, const DateTimePicture& picture) {
  // Unknown and infinite dates show their message text in place of the whole picture.
  switch (value.SpecialKind()) {
    case kUnknownDate: return ResourceString(kMsgUnknownDate);
    case kInfiniteDate: return ResourceString(kMsgInfiniteDate);
    default: break;
  }
  // In week mode the weekday, month and year also come from the Wednesday: Sunday 28 April 2024 is
  // shown through 1 May.
  const DateTime shown = picture.mode == kWeekNumberMode ? WednesdayOfWeek(value) : value;
  std::string text;
  if (picture.weekdayStyle != 0) {
    const DateNames& names = LoadAllDateNames();
    const int weekday = shown.Weekday();
    text += picture.weekdayStyle == 3 ? names.shortWeekdays[weekday] : names.longWeekdays[weekday];
    text += picture.weekdaySeparator;
  }
  AppendPieces(picture, shown, text);
  if (picture.mode == kPeriodMode) {
    text += picture.periodSeparator;
    AppendPieces(picture, DateTime::EndOfPeriodValue(value), text);
  }
  // A lower rank is coarser. The default picture drops the time of a value coarser than an hour,
  // while a picture given by the caller shows it regardless.
  const bool coarserThanHour = DateTimePrecisionRank(value.Precision()) < DateTimePrecisionRank(kHourPrecision);
  if (picture.hasTime && !(picture.isDefault && coarserThanHour)) {
    text += picture.dateTimeSeparator;
    text += FormatTimeOfDay(value.GetTime(), picture.time);
  }
  // The limit covers the time as well, and a longer text is refused rather than cut.
  if (text.size() > kDatePartMax) throw XError(kLocTextTooLong, kInternalErrorId);
  return text;
}

std::string DateTimePictureText(const DateTimePicture& picture) {
  if (picture.isDefault) return {};
  const bool weekDay = picture.dayStyle == 3 || picture.dayStyle == 4;
  // Week mode and a week style must agree, or the text would compile back to a different mode. A
  // picture without a day field is exempt.
  if ((picture.mode == kWeekNumberMode) != weekDay && picture.dayStyle != 0) {
    throw XError(kLocPictureText, kInternalErrorId);
  }
  std::string text;
  if (picture.weekdayStyle != 0) text += StyleToken(kWeekdayField, picture.weekdayStyle, false) + picture.weekdaySeparator;
  text += DateFieldsText(picture, false);
  // Each field of the second group carries its own ">", which gives text such as "d - >d".
  if (picture.mode == kPeriodMode) text += picture.periodSeparator + DateFieldsText(picture, true);
  if (picture.hasTime) text += picture.dateTimeSeparator + TimePictureText(picture.time);
  return text;
}
