/*
 * Turns a time picture, or the international settings when the picture is empty, into a
 * TimePicture, and writes times of day or picture text from it. ParseTimePicture takes tokens from
 * a DTFMTScanner and hands an AM/PM section to ReadPictureLiterals, while LoadTimePicture fills
 * the same struct from the settings and sets fromIntl. With that flag set, FormatTimeOfDay lets
 * the time's precision hide fields, and TimePictureText returns an empty text, which parses back
 * to the settings.
 */
#include "foundation/time_picture.h"

#include "foundation/dtfmt_scanner.h"
#include "foundation/intl_settings.h"
#include "foundation/resource_string.h"
#include "foundation/text_istream.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocDateToken = MakeLocation(kLocProductFoundation, 29, 610);

// Cuts after each append, so a text built from several literals keeps its first kAmPmTextMax
// characters.
void AppendBounded(std::string& text, const std::string& piece) {
  text += piece;
  if (text.size() > kAmPmTextMax) text.resize(kAmPmTextMax);
}

std::string Bounded(const std::string& text) { return text.substr(0, kAmPmTextMax); }

std::string TwoDigits(int value) { return FormatString("%02d", value); }
}  // namespace

// The end of the picture closes the section just as "]" does. Tokens other than literals and
// commas are skipped.
void ReadPictureLiterals(DTFMTScanner& scanner, std::string& amText, std::string& pmText) {
  amText.clear();
  pmText.clear();
  std::string* current = &amText;
  for (;;) {
    const int token = scanner.NextToken();
    if (token == kPicEnd || token == kPicCloseAmPm) return;
    if (token == kPicAmPmComma) {
      // Only the first comma separates the two texts; later ones belong to the PM text, so AM "a"
      // followed by ",b,c" gives "a" and "b,c".
      if (current == &amText) {
        current = &pmText;
      } else {
        AppendBounded(pmText, ",");
      }
    } else if (token == kPicLiteral) {
      AppendBounded(*current, scanner.Literal());
    }
  }
}

void ParseTimePicture(std::string_view picture, TimePicture& result, bool dateTokensAllowed) {
  if (picture.empty()) {
    LoadTimePicture(result);
    return;
  }
  // Clears what an earlier parse left, including fromIntl, so that the picture alone decides which
  // fields show.
  result = TimePicture();
  TextIStream input(picture);
  DTFMTScanner scanner(&input);
  scanner.SetDateMode();
  bool hourSeen = false;
  bool afterField = false;
  bool sectionSeen = false;
  for (int token = scanner.NextToken(); token != kPicEnd; token = scanner.NextToken()) {
    const bool field = IsTimePictureToken(token);
    // The first hour token fixes the clock and the leading zero. The range test needs the four
    // hour tokens to stay adjacent in their enumeration.
    if (token >= kPicHour12 && token <= kPicHour24Two && !hourSeen) {
      hourSeen = true;
      result.clock24 = token == kPicHour24 || token == kPicHour24Two;
      result.leadingZero = token == kPicHour12Two || token == kPicHour24Two;
    } else if (token == kPicMinute) {
      result.showMinutes = true;
    } else if (token == kPicSecond) {
      result.showSeconds = true;
    } else if (token == kPicLiteral) {
      // The separator is the first character of a literal that directly follows a field. A space
      // is kept only provisionally: if " " follows the hour and ":" the minutes, ":" wins.
      if (afterField && (result.separator == 0 || result.separator == ' ')) {
        result.separator = scanner.Literal()[0];
      }
    } else if (token == kPicOpenAmPm) {
      std::string am, pm;
      ReadPictureLiterals(scanner, am, pm);
      // Later AM/PM sections are still read to their end, so their literals cannot be taken for
      // separators, but the first section's texts stand.
      if (!sectionSeen) {
        result.amText = am;
        result.pmText = pm;
        sectionSeen = true;
      }
    } else if (IsDatePictureToken(token) && !dateTokensAllowed) {
      throw XError(kLocDateToken, kInternalErrorId);
    }
    afterField = field;
  }
  if (result.separator == 0) result.separator = ' ';
}

void ParseTimePictureOnly(std::string_view picture, TimePicture& result) {
  ParseTimePicture(picture, result, false);
}

// Assigns every member, so the result needs no clearing beforehand. Minutes and seconds are both
// switched on here, and LimitTimePicture or FormatTimeOfDay narrows them to a precision.
void LoadTimePicture(TimePicture& result) {
  result.clock24 = IntlTime() != 0;
  result.leadingZero = IntlTLZero() != 0;
  result.showMinutes = true;
  result.showSeconds = true;
  result.separator = IntlTimeChar();
  result.amText = Bounded(IntlAmText());
  result.pmText = Bounded(IntlPmText());
  result.fromIntl = true;
}

// Only clears flags, so a field the picture lacks stays off. Ranks 1 to 3 keep the minutes, and
// rank 0 leaves the hour alone.
void LimitTimePicture(TimePicture& picture, int rank) {
  if (rank < 4) picture.showSeconds = false;
  if (rank == 0) picture.showMinutes = false;
}

// With a 12-hour clock, leading zero, minutes, ":" and the texts AM and PM this gives "hh:mm
// [AM,PM]".
std::string TimePictureText(const TimePicture& picture) {
  if (picture.fromIntl) return {};
  std::string text = picture.clock24 ? (picture.leadingZero ? "HH" : "H") : (picture.leadingZero ? "hh" : "h");
  if (picture.showMinutes) (text += picture.separator) += "mm";
  if (picture.showSeconds) (text += picture.separator) += "ss";
  return text + " [" + picture.amText + "," + picture.pmText + "]";
}

std::string FormatTimeOfDay(const Time& time, const TimePicture& picture) {
  const int rank = TimePrecisionRank(time.Precision());
  int hour = time.Hour();
  if (!picture.clock24) {
    // Hour 0 becomes 12 and hour 13 becomes 1. The leading zero is decided after this step, so 13
    // can show as "01".
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  std::string text = picture.leadingZero && hour < 10 ? "0" : "";
  text += std::to_string(hour);
  // A field named by an explicit picture shows whatever the time's precision; only the
  // international format is narrowed by rank.
  if (picture.showMinutes && (!picture.fromIntl || rank > 0)) {
    (text += picture.separator) += TwoDigits(time.Minute());
  }
  if (picture.showSeconds && (!picture.fromIntl || rank == 4)) {
    (text += picture.separator) += TwoDigits(time.Second());
  }
  text += ' ';
  // Tests the original hour, because the reduced one no longer tells morning from afternoon.
  if (!picture.clock24) text += time.Hour() < 12 ? picture.amText : picture.pmText;
  return text;
}

// Clearing fromIntl before the last call is essential: with it set, TimePictureText would return
// an empty text.
std::string DefaultTimePicture(std::string_view picture, int timePrecision) {
  if (!picture.empty()) return std::string(picture);
  TimePicture format;
  LoadTimePicture(format);
  LimitTimePicture(format, TimePrecisionRank(timePrecision));
  // The limits now stand in the text itself.
  format.fromIntl = false;
  return TimePictureText(format);
}
