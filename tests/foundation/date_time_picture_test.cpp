/*
 * Compiles picture strings into a DateTimePicture, then checks the recorded styles, order and
 * separators, the text FormatDatePart makes from them, and the picture text that can be written
 * back. A test compiles into the same object again and again, so a compile has to replace what the
 * one before left there. An empty picture takes its layout from the international settings, which
 * the fixture supplies. The precision held in the DateTime also shapes the output of that default
 * picture.
 */
#include "foundation/date_time_picture.h"

#include <gtest/gtest.h>

#include "foundation/xerror.h"
#include "tests/support/win_ini_fixture.h"

// Every international setting at its default unless a test rewrites WIN.INI.
class DateTimePictureTest : public testing::Test {
 protected:
  WinIniFixture winIni;
};

TEST_F(DateTimePictureTest, CompilingRecordsStylesOrderAndSeparators) {
  DateTimePicture p;
  CompileDateTimePicture("dddd, MMMM dd, yyyy", p);
  EXPECT_EQ(p.weekdayStyle, 4);
  EXPECT_EQ(p.monthStyle, 4);
  EXPECT_EQ(p.dayStyle, 2);
  // A style is not simply a count of letters: dddd and MMMM give 4 and dd gives 2, but yyyy gives
  // 2 as well.
  EXPECT_EQ(p.yearStyle, 2);
  EXPECT_EQ(p.fieldOrder, kMonthDayYear);
  EXPECT_EQ(p.weekdaySeparator, ", ");
  EXPECT_EQ(p.firstSeparator, " ");
  EXPECT_EQ(p.secondSeparator, ", ");
  EXPECT_FALSE(p.hasTime);
  EXPECT_EQ(FormatDatePart(DateTime(1999, 12, 31, 0, 0, 0, kDayPrecision), p), "Friday, December 31, 1999");
  EXPECT_EQ(DateTimePictureText(p), "dddd, MMMM dd, yyyy");

  CompileDateTimePicture("M/d/yy", p);
  EXPECT_EQ(p.fieldOrder, kMonthDayYear);
  EXPECT_EQ(p.firstSeparator, "/");
  EXPECT_EQ(p.secondSeparator, "/");
  // The picture compiled before had a weekday and the separator ", ", so these two checks also
  // show that a new compile clears both.
  EXPECT_EQ(p.weekdayStyle, 0);
  EXPECT_EQ(p.weekdaySeparator, "");
  EXPECT_EQ(FormatDatePart(DateTime(2005, 1, 2, 0, 0, 0, kDayPrecision), p), "1/2/05");

  CompileDateTimePicture("d.M.yyyy", p);
  EXPECT_EQ(p.fieldOrder, kDayMonthYear);
  EXPECT_EQ(FormatDatePart(DateTime(2005, 1, 2, 0, 0, 0, kDayPrecision), p), "2.1.2005");
  EXPECT_EQ(DateTimePictureText(p), "d.M.yyyy");

  CompileDateTimePicture("yyyy-MM-dd HH:mm", p);
  EXPECT_EQ(p.fieldOrder, kYearMonthDay);
  EXPECT_TRUE(p.hasTime);
  EXPECT_EQ(p.dateTimeSeparator, " ");
  // The value has second precision, but the picture stops at minutes, so the 5 seconds are
  // dropped. The time ends in a space, and the text written back gains "[,]", so a picture with a
  // time does not come back letter for letter.
  EXPECT_EQ(FormatDatePart(DateTime(2005, 1, 2, 3, 4, 5, kSecondPrecision), p), "2005-01-02 03:04 ");
  EXPECT_EQ(DateTimePictureText(p), "yyyy-MM-dd HH:mm [,]");
}

TEST_F(DateTimePictureTest, TheDefaultPictureShowsTheValuesPrecision) {
  DateTimePicture p;
  CompileDateTimePicture("", p);
  EXPECT_TRUE(p.isDefault);
  EXPECT_TRUE(p.time.fromIntl);
  EXPECT_EQ(DateTimePictureText(p), "");
  struct Case {
    int precision;
    const char* text;
  } cases[] = {{kSecondPrecision, "12/31/99 11:59:59 PM"},
               {kMinutePrecision, "12/31/99 11:59 PM"},
               {kHourPrecision, "12/31/99 11 PM"},
               {kDayPrecision, "12/31/99"}};
  // The finer fields are cut off, not rounded: 23:59:59 at hour precision still reads 11 PM on the
  // same day.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDatePart(DateTime(1999, 12, 31, 23, 59, 59, c.precision), p), c.text) << c.precision;
  }
  EXPECT_EQ(FormatDatePart(DateTime(kDayPrecision), p), "UNKNOWN");
  EXPECT_EQ(FormatDatePart(DateTime(4000, 1, 1, 0, 0, 0, kDayPrecision), p), "INFINITY");
}

TEST_F(DateTimePictureTest, PeriodAndWeekNumberModes) {
  DateTimePicture p;
  CompileDateTimePicture("MMM yyyy - >MMM >yyyy", p);
  EXPECT_EQ(p.mode, kPeriodMode);
  EXPECT_EQ(p.periodSeparator, " - ");
  EXPECT_EQ(p.firstSeparator, " ");
  EXPECT_EQ(FormatDatePart(DateTime(2001, 2, 1, 0, 0, 0, kMonthPrecision), p), "Feb 2001 - Feb 2001");
  EXPECT_EQ(DateTimePictureText(p), "MMM yyyy - >MMM >yyyy");
  CompileDateTimePicture("d MMM>d", p);
  // 14 February 2001 is a Wednesday, so week precision moves it back to Sunday the 11th, and the
  // part after ">" prints Saturday the 17th. The picture has just a day after ">", yet the month
  // is printed for the end too.
  EXPECT_EQ(FormatDatePart(DateTime(2001, 2, 14, 0, 0, 0, kWeekPrecision), p), "11 Feb 17 Feb");

  CompileDateTimePicture("www MMM yyyy", p);
  EXPECT_EQ(p.mode, kWeekNumberMode);
  EXPECT_EQ(p.fieldOrder, kDayMonthYear);
  // The week is named after its Wednesday. 31 December 2001 is a Monday, and its Wednesday is 2
  // January, the first in that month, hence week 1 of January 2002. Likewise Saturday 1 September
  // 2001 belongs to Wednesday 29 August, the fifth of August, so the next case prints "Wed" and
  // week 5.
  EXPECT_EQ(FormatDatePart(DateTime(2001, 12, 31, 0, 0, 0, kDayPrecision), p), "Wk 1 Jan 2002");
  CompileDateTimePicture("ddd wwww", p);
  EXPECT_EQ(FormatDatePart(DateTime(2001, 9, 1, 0, 0, 0, kDayPrecision), p), "Wed Week 5");
  EXPECT_EQ(DateTimePictureText(p), "ddd wwww");

  // Setting the mode by hand leaves a week number picture marked as a day picture. Writing its
  // text back then throws instead of returning a wrong picture.
  p.mode = kDayMode;
  EXPECT_THROW(DateTimePictureText(p), XError);
  p.dayStyle = 7;
  EXPECT_THROW(FormatDayField(DateTime(2001, 1, 1, 0, 0, 0, kDayPrecision), 7), XError);
}

TEST_F(DateTimePictureTest, TheDefaultPictureFollowsTheInternationalSettings) {
  // The settings must be in place before the compile, which turns sShortDate into the field order.
  // iTime=1 selects the 24-hour clock, so 13:04 has no PM.
  winIni.Rewrite("[intl]\r\nsShortDate=d.M.yyyy\r\niTime=1\r\n");
  DateTimePicture p;
  CompileDateTimePicture("", p);
  EXPECT_EQ(p.fieldOrder, kDayMonthYear);
  EXPECT_EQ(FormatDatePart(DateTime(2005, 1, 2, 13, 4, 5, kMinutePrecision), p), "2.1.2005 13:04 ");
}
