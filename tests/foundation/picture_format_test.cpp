/*
 * Checks date and time pictures from scanning to finished text. PictureTokens looks at the scanner
 * alone, the Format tests run a picture against a value, and the TimePicture tests parse a picture
 * into its parts and write it back. An empty picture means the default built from the
 * international settings, so the fixture keeps those settings fixed. The precision of a value
 * decides which parts a default shows and where its period ends.
 */
#include "foundation/picture_format.h"

#include <gtest/gtest.h>

#include "foundation/date_time.h"
#include "foundation/dtfmt_scanner.h"
#include "foundation/text_istream.h"
#include "foundation/time_picture.h"
#include "foundation/xerror.h"
#include "tests/support/win_ini_fixture.h"

namespace {
// The picture's tokens as codes, literal runs as their text.
std::string PictureTokens(const char* picture, bool dateMode) {
  TextIStream input(picture);
  DTFMTScanner scanner(&input);
  // Without date mode the date letters are ordinary text, so "dd MMM" is a single literal.
  if (dateMode) scanner.SetDateMode();
  std::string out;
  for (int token = scanner.NextToken(); token != kPicEnd; token = scanner.NextToken()) {
    if (!out.empty()) out += ' ';
    out += token == kPicLiteral ? "'" + scanner.Literal() + "'" : std::to_string(token);
  }
  return out;
}
}  // namespace

// Every international setting at its default unless a test rewrites WIN.INI.
class PictureFormatTest : public testing::Test {
 protected:
  WinIniFixture winIni;
};

TEST_F(PictureFormatTest, TokensTakeTheLongestMatch) {
  // "ddddd" takes four letters as 260 and the last as 257. Where no token fits the rest, as with
  // the third letter of "mmm", it turns into a literal. A comma counts as a separator only inside
  // brackets, a backslash makes the next character literal, and ">" is a token only directly
  // before another picture token, so ">x" and ">m" stay text.
  struct Case {
    const char* picture;
    bool dateMode;
    const char* tokens;
  } cases[] = {
      {"ddddd", true, "260 257"},
      {"mmm", true, "273 'm'"},
      {"yyy", true, "267 'y'"},
      {"wwww w ww www", true, "262 ' w ww ' 261"},
      {"d m s", true, "257 ' m s'"},
      {"dd MMM", false, "'dd MMM'"},
      {"h:mm [am,pm]", false, "269 ':' 273 ' ' 275 'am' 277 'pm' 276"},
      {"[a]b,c]", false, "275 'a' 276 'b,c]'"},
      {"\\hrs\\", false, "'hrs\\'"},
      {"a\nb", false, "'ab'"},
      {">MMM >yyyy >x >m >[", true, "278 265 ' ' 278 268 ' >x >m ' 278 275"},
      {">dd", false, "'>dd'"},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureTokens(c.picture, c.dateMode), c.tokens) << c.picture;
}

TEST_F(PictureFormatTest, DirectFormatting) {
  const DateTime end(1999, 12, 31, 23, 59, 59, kSecondPrecision);
  const DateTime early(2005, 1, 2, 3, 4, 5, kSecondPrecision);
  struct Case {
    // Held by reference, so the dates must be named objects that outlive the table.
    const DateTime& value;
    const char* picture;
    const char* text;
  } cases[] = {
      {end, "ddd, dd MMM yyyy HH:mm:ss", "Fri, 31 Dec 1999 23:59:59"},
      {end, "yyMMdd HHmmss", "991231 235959"},
      {early, "yyMMdd HHmmss", "050102 030405"},
      {early, "ddd MMM dd HH:mm:ss yyyy", "Sun Jan 02 03:04:05 2005"},
      {early, "dddd d MMMM, M/MM h hh", "Sunday 2 January, 1/01 3 03"},
      {end, "d. m s", "31. m s"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.Format(c.picture), c.text) << c.picture;
  EXPECT_EQ(DateTime(1968, 10, 31, 1, 30, 0, kSecondPrecision).FormatFull(), "31.October.1968 01:30:00 hrs");
  // Unknown and infinite values give a fixed word whatever the picture asks for.
  EXPECT_EQ(DateTime(kSecondPrecision).Format("dd"), "UNKNOWN");
  EXPECT_EQ(DateTime(4000, 1, 1, 0, 0, 0, kSecondPrecision).Format(""), "INFINITY");
}

TEST_F(PictureFormatTest, AmPmSections) {
  // Hours 0 and 12 both show as 12 on the 12-hour clock. With HH the bracket prints nothing, but
  // the blank before it stays. Only the first plain comma divides the texts, so "[a,p,m]" has
  // "p,m" for the afternoon, while the escaped comma and bracket in the last case belong to the
  // morning text ",]".
  struct Case {
    int hour, minute;
    const char* picture;
    const char* text;
  } cases[] = {
      {0, 5, "h:mm [am,pm]", "12:05 am"},   {12, 5, "h:mm [am,pm]", "12:05 pm"},
      {13, 5, "h:mm [am,pm]", "1:05 pm"},   {13, 5, "HH:mm [am,pm]", "13:05 "},
      {13, 5, "hh:mm[a,p,m]", "01:05p,m"},  {9, 0, "h[\\,\\],x]", "9,]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime(2001, 1, 1, c.hour, c.minute, 0, kMinutePrecision).Format(c.picture), c.text) << c.picture;
  }
}

TEST_F(PictureFormatTest, PeriodEndAndWeekNumbers) {
  const DateTime february(2001, 2, 1, 0, 0, 0, kMonthPrecision);
  EXPECT_EQ(february.Format("MMM yyyy - >MMM >yyyy"), "Feb 2001 - Feb 2001");
  // The marker takes a part from the end of the value's period: a value of month precision for
  // February 2001 runs from the 1st to the 28th.
  EXPECT_EQ(february.Format("d. MMMM - >d. >MMMM"), "1. February - 28. February");
  EXPECT_EQ(DateTime(2001, 3, 5, 10, 0, 0, kHourPrecision).Format("HH:mm->HH:>mm"), "10:00-10:59");
  // 1 September 2001 is a Saturday whose week counts as the fifth of August, so the month goes
  // back with it. 31 December goes forward in the same way and takes the year to 2002.
  EXPECT_EQ(DateTime(2001, 9, 1, 0, 0, 0, kDayPrecision).Format("www MMM"), "Wk 5 Aug");
  EXPECT_EQ(DateTime(2001, 12, 31, 0, 0, 0, kDayPrecision).Format("www MMM yyyy"), "Wk 1 Jan 2002");
  EXPECT_EQ(DateTime(2001, 12, 31, 0, 0, 0, kDayPrecision).Format("wwww"), "Week 1");
  // With a period marker the week number is that of the value itself.
  EXPECT_EQ(DateTime(2001, 9, 1, 0, 0, 0, kDayPrecision).Format("www MMM >d"), "Wk 0 Sep 1");
}

TEST_F(PictureFormatTest, DefaultPicturesFollowTheInternationalSettings) {
  EXPECT_EQ(DefaultDateTimePicture("", kDayPrecision), "M/d/yy");
  // The time part grows with the precision, and half hours need minutes just as full minutes do. A
  // picture that is not empty is returned unchanged.
  EXPECT_EQ(DefaultDateTimePicture("", kSecondPrecision), "M/d/yy h:mm:ss [AM,PM]");
  EXPECT_EQ(DefaultDateTimePicture("", kHalfHourPrecision), "M/d/yy h:mm [AM,PM]");
  EXPECT_EQ(DefaultDateTimePicture("", kHourPrecision), "M/d/yy h [AM,PM]");
  EXPECT_EQ(DefaultDateTimePicture("yyyy", kHourPrecision), "yyyy");
  EXPECT_EQ(DateTime(1999, 12, 31, 23, 59, 59, kSecondPrecision).Format(""), "12/31/99 11:59:59 PM");
  EXPECT_EQ(DateTime(1999, 12, 31, 23, 59, 59, kDayPrecision).Format(""), "12/31/99");
}

TEST_F(PictureFormatTest, TimePictures) {
  EXPECT_EQ(Time(13, 5, 9, kTimeSecond).Format(""), "1:05:09 PM");
  EXPECT_EQ(Time(13, 5, 9, kTimeHour).Format(""), "1 PM");
  EXPECT_EQ(Time(13, 5, 9, kTimeSecond).FormatFull(), "13:05:09 hrs");
  EXPECT_EQ(Time(13, 5, 9, kTimeSecond).Format("d HH"), "d 13");
  // The half hour that starts at 10:30 ends at 10:59, hence the 59 after the marker.
  EXPECT_EQ(FormatTimeWithPicture("HH:mm->mm", 10, 30, 0, kTimeHalfHour), "10:30-59");
  EXPECT_THROW(FormatTimeWithPicture("HH", 10, 30, 0, 5), XError);

  TimePicture picture;
  ParseTimePicture("hh.mm.ss [vorm,nachm]", picture, false);
  EXPECT_FALSE(picture.clock24);
  EXPECT_TRUE(picture.leadingZero);
  EXPECT_TRUE(picture.showSeconds);
  EXPECT_EQ(picture.separator, '.');
  EXPECT_EQ(picture.amText, "vorm");
  EXPECT_EQ(picture.pmText, "nachm");
  EXPECT_EQ(TimePictureText(picture), "hh.mm.ss [vorm,nachm]");
  EXPECT_EQ(FormatTimeOfDay(Time(9, 5, 0, kTimeSecond), picture), "09.05.00 vorm");
  // The H settles the 24-hour clock in spite of the h after it, and without mm the minutes are
  // left out.
  ParseTimePicture("H h", picture, false);
  EXPECT_TRUE(picture.clock24);
  EXPECT_FALSE(picture.showMinutes);
  EXPECT_EQ(picture.separator, ' ');
  EXPECT_EQ(FormatTimeOfDay(Time(9, 5, 0, kTimeSecond), picture), "9 ");
  EXPECT_THROW(ParseTimePictureOnly("dd HH", picture), XError);
  // With true as the last argument date letters are accepted and passed over, where
  // ParseTimePictureOnly throws.
  ParseTimePicture("dd HH", picture, true);
  EXPECT_TRUE(picture.clock24);

  LoadTimePicture(picture);
  EXPECT_TRUE(picture.fromIntl);
  // A picture loaded from the settings is written back as empty text, which stands for the
  // default.
  EXPECT_EQ(TimePictureText(picture), "");
  EXPECT_EQ(FormatTimeOfDay(Time(23, 59, 59, kTimeMinute), picture), "11:59 PM");
  EXPECT_EQ(FormatTimeOfDay(Time(23, 59, 59, kTimeHour), picture), "11 PM");
  LimitTimePicture(picture, 0);
  EXPECT_FALSE(picture.showMinutes);
  EXPECT_FALSE(picture.showSeconds);
}

TEST_F(PictureFormatTest, DefaultPicturesOfA24HourClock) {
  winIni.Rewrite("[intl]\r\nsShortDate=dd.MM.yyyy\r\niTime=1\r\niTLZero=1\r\nsTime=.\r\n");
  // The bracket stays in the default picture even with HH; it prints nothing, which leaves the
  // trailing blank in the texts below.
  EXPECT_EQ(DefaultDateTimePicture("", kMinutePrecision), "dd.MM.yyyy HH.mm [AM,PM]");
  EXPECT_EQ(DateTime(2005, 1, 2, 3, 4, 5, kSecondPrecision).Format(""), "02.01.2005 03.04.05 ");
  EXPECT_EQ(Time(3, 4, 5, kTimeMinute).Format(""), "03.04 ");
}
