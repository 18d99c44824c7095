/*
 * Checks how DateTime holds, reduces, adds, subtracts and compares values. A value carries a
 * precision, and storing a date first moves it to the start of the period that holds it; sums,
 * differences and comparisons build on that reduction. Years 1 and 4000 are set aside for unknown
 * and infinite dates, so arithmetic has to stay between them or report an overflow. Two helpers
 * turn errors into message ids and values into fixed-width text, which lets the tables compare
 * plain results.
 */
#include "foundation/date_time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "foundation/date_messages.h"
#include "foundation/xerror.h"

namespace {
// Returns 0 when nothing is thrown, so a missing error shows up as a mismatch with the expected
// id. Exceptions other than XError are not caught here and fail the test by themselves.
int ThrownId(const std::function<void()>& f) {
  try {
    f();
  } catch (const XError& e) {
    return e.MessageId();
  }
  return 0;
}

std::string PartsText(const DateTime& v) {
  // A four-digit year gives 19 characters plus the terminator. The size passed to snprintf would
  // cut a longer text instead of overrunning the array.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", v.Year(), v.Month(), v.Day(), v.Hour(),
                v.Minute(), v.Second());
  return text;
}
}  // namespace

TEST(DateTimeTest, PackedBytesCompareChronologically) {
  const DateTime v(1999, 12, 31, 23, 59, 59, kSecondPrecision);
  const std::uint8_t expected[5] = {0x7C, 0xFC, 0xFD, 0xFB, 0x3B};
  // Pins the stored bytes themselves, so a change of layout fails here even if the accessors still
  // return the right parts.
  EXPECT_EQ(std::memcmp(v.PackedBytes(), expected, 5), 0);
  EXPECT_EQ(PartsText(v), "1999-12-31 23:59:59");
  EXPECT_LT(DateTime::CompareExact(v, DateTime(2000, 1, 1, 0, 0, 0, kSecondPrecision)), 0);
  EXPECT_GT(DateTime::CompareExact(v, DateTime(1999, 12, 31, 23, 59, 58, kSecondPrecision)), 0);
}

TEST(DateTimeTest, SettersReduceToThePeriodBeforeValidating) {
  // The minute 47 lies in the half hour from 30 to 59 and in the quarter from 45 to 59, hence
  // 10:30 and 10:45. 14 February 2001 is a Wednesday, so the week starts on Sunday the 11th, while
  // month and year fall back to their first day.
  struct Case {
    int precision;
    const char* held;
  } cases[] = {
      {kYearPrecision, "2001-01-01 00:00:00"},   {kMonthPrecision, "2001-02-01 00:00:00"},
      {kWeekPrecision, "2001-02-11 00:00:00"},   {kDayPrecision, "2001-02-14 00:00:00"},
      {kHourPrecision, "2001-02-14 10:00:00"},   {kHalfHourPrecision, "2001-02-14 10:30:00"},
      {kQuarterHourPrecision, "2001-02-14 10:45:00"}, {kMinutePrecision, "2001-02-14 10:47:00"},
      {kSecondPrecision, "2001-02-14 10:47:31"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PartsText(DateTime(2001, 2, 14, 10, 47, 31, c.precision)), c.held) << c.precision;
  }
  // The day is reset before it is checked.
  EXPECT_EQ(PartsText(DateTime(2001, 2, 30, 10, 0, 0, kMonthPrecision)), "2001-02-01 00:00:00");
  DateTime v(kDayPrecision);
  // The last argument chooses how a bad date is reported: false returns 0, true throws. The value
  // was unknown from its construction, so the check after this shows that 30 February was not
  // stored.
  EXPECT_EQ(v.Set(2001, 2, 30, 0, 0, 0, false), 0);
  EXPECT_EQ(v.SpecialKind(), kUnknownDate);
  EXPECT_EQ(ThrownId([&] { v.Set(2001, 2, 30, 0, 0, 0, true); }), kMsgInvalidDateTime);
  EXPECT_EQ(v.Set(2001, 1, 1, 24, 0, 0, true), 1);  // the hour is reset at day precision
  DateTime s(kSecondPrecision);
  // At second precision no field is reset, so the hour 24 reaches the validation that it escaped
  // at day precision.
  EXPECT_EQ(ThrownId([&] { s.Set(2001, 1, 1, 24, 0, 0, true); }), kMsgInvalidDateTime);
  EXPECT_EQ(ThrownId([&] { s.Set(4001, 1, 1, 0, 0, 0, true); }), kMsgInvalidDateTime);
  // The week reduction builds a date first.
  DateTime week(2001, 2, 14, 0, 0, 0, kDayPrecision);
  week.SetPrecision(kWeekPrecision);
  // Passing false does not help here: finding the Sunday of the week needs a real date, so 30
  // February throws, and with a different id from the one the validation uses.
  EXPECT_EQ(ThrownId([&] { week.Set(2001, 2, 30, 0, 0, 0, false); }), kMsgInvalidDate);
  EXPECT_EQ(ThrownId([] { DateTime unknownWeek(kWeekPrecision); }), kInternalErrorId);
  EXPECT_EQ(ThrownId([] { DateTime bad(9); }), kInternalErrorId);
}

TEST(DateTimeTest, SpecialValues) {
  DateTime v(kMinutePrecision);
  EXPECT_EQ(v.SpecialKind(), kUnknownDate);
  // The year alone decides: 9 July of year 1 still counts as unknown, and 31 December 4000 as
  // infinite.
  EXPECT_EQ(DateTime(1, 7, 9, 0, 0, 0, kSecondPrecision).SpecialKind(), kUnknownDate);
  EXPECT_EQ(DateTime(4000, 12, 31, 0, 0, 0, kSecondPrecision).SpecialKind(), kInfiniteDate);
  // Asking for an ordinary date replaces a special value with 1 January 2000 but leaves a value
  // that is already ordinary untouched, as the second call shows with 5 May 2005.
  v.SetSpecial(kOrdinaryDate);
  EXPECT_EQ(PartsText(v), "2000-01-01 00:00:00");
  v.Set(2005, 5, 5, 5, 5, 5, true);
  v.SetSpecial(kOrdinaryDate);
  EXPECT_EQ(PartsText(v), "2005-05-05 05:05:00");
  v.SetSpecial(kInfiniteDate);
  EXPECT_EQ(PartsText(v), "4000-01-01 00:00:00");
  EXPECT_EQ(ThrownId([&] { v.SetSpecial(3); }), kInternalErrorId);
  v.SetDefault();
  EXPECT_EQ(PartsText(v), "1968-10-31 01:30:00");
}

TEST(DateTimeTest, AddingSpans) {
  DateTime v(2000, 1, 1, 0, 0, 0, kSecondPrecision);
  v.AddSpan(TimeSpan(-1));
  EXPECT_EQ(PartsText(v), "1999-12-31 23:59:59");
  // One second reaches 1 January 2000, and the 366 days of that leap year lead on to 1 January
  // 2001.
  EXPECT_EQ(PartsText(v.Plus(TimeSpan(86400 * 366 + 1))), "2001-01-01 00:00:00");
  EXPECT_EQ(PartsText(DateTime::PlusReversed(TimeSpan(-86400), v)), "1999-12-30 23:59:59");
  EXPECT_EQ(PartsText(v.Minus(TimeSpan(59))), "1999-12-31 23:59:00");
  const DateTime month(2001, 2, 1, 0, 0, 0, kMonthPrecision);
  // The sum is reduced to the precision of the value again, so one day added to a month falls back
  // to its first day.
  EXPECT_EQ(PartsText(month.Plus(TimeSpan(86400))), "2001-02-01 00:00:00");
  const DateTime unknown(kSecondPrecision);
  // An unknown date stays unknown whatever is added, so callers need not test for it before
  // adding.
  EXPECT_EQ(unknown.Plus(TimeSpan(86400)).SpecialKind(), kUnknownDate);
  // The spans here are long enough to jump over the reserved years, not into them: 400 days from
  // the end of 3999 end in 4001, and 800 days back from year 2 end before year 1.
  EXPECT_EQ(ThrownId([] { DateTime(3999, 12, 31, 23, 0, 0, kSecondPrecision).Plus(TimeSpan(86400 * 400)); }),
            kMsgDateTimeOverflow);
  EXPECT_EQ(ThrownId([] { DateTime(2, 1, 1, 0, 0, 0, kSecondPrecision).Minus(TimeSpan(86400 * 800)); }),
            kMsgDateTimeOverflow);
}

TEST(DateTimeTest, Differences) {
  const DateTime a(2000, 1, 1, 0, 0, 0, kSecondPrecision);
  const DateTime b = a.Plus(TimeSpan(0)).Minus(TimeSpan(0));
  EXPECT_EQ(DateTime::Difference(a, b).Seconds(), 0);
  // 24855 days are 2147472000 seconds, the most whole days that fit in a signed 32-bit count with
  // its limit of 2147483647. One more day has to throw, because the result would otherwise wrap.
  const DateTime far = a.Plus(TimeSpan(24855 * 86400));
  EXPECT_EQ(PartsText(far), "2068-01-19 00:00:00");
  EXPECT_EQ(DateTime::Difference(far, a).Seconds(), 2147472000);
  EXPECT_EQ(ThrownId([&] { DateTime::Difference(far.Plus(TimeSpan(86400)), a); }), kMsgDateTimeOverflow);
  // With an unknown date there is no real distance, and the result is the largest 32-bit value
  // instead of an error.
  EXPECT_EQ(DateTime::Difference(DateTime(kSecondPrecision), a).Seconds(), 2147483647);
  // The finer value is reduced first: 15 February at month precision is 1 February.
  EXPECT_EQ(DateTime::Difference(DateTime(2001, 2, 15, 10, 0, 0, kSecondPrecision),
                                 DateTime(2001, 1, 1, 0, 0, 0, kMonthPrecision))
                .Seconds(),
            31 * 86400);
}

TEST(DateTimeTest, ComparisonReducesTheFinerValue) {
  const DateTime month(2001, 2, 1, 0, 0, 0, kMonthPrecision);
  const DateTime fine(2001, 2, 15, 10, 0, 0, kSecondPrecision);
  EXPECT_EQ(DateTime::Compare(month, fine), 0);
  // CompareExact does not reduce: the month holds 1 February 00:00, which comes before 15 February
  // 10:00, although Compare has just called the two equal.
  EXPECT_LT(DateTime::CompareExact(month, fine), 0);
  EXPECT_LT(DateTime::Compare(month, DateTime(2001, 3, 1, 0, 0, 0, kSecondPrecision)), 0);
  // Both values hold 2001-02-01 00:00:00, so the hashes can differ only because the precision goes
  // into them.
  EXPECT_NE(month.Hash(), DateTime(2001, 2, 1, 0, 0, 0, kDayPrecision).Hash());
}

TEST(DateTimeTest, WeeksAndPeriods) {
  // Weeks start on Sunday, and week 1 starts with the first Sunday of the month. 1 July 2001 is a
  // Sunday and gives 1, while Saturday 1 September 2001 comes before the first Sunday and gives 0.
  EXPECT_EQ(DateTime(2001, 7, 1, 0, 0, 0, kDayPrecision).WeekOfMonth(), 1);
  EXPECT_EQ(DateTime(2001, 9, 1, 0, 0, 0, kDayPrecision).WeekOfMonth(), 0);
  EXPECT_EQ(DateTime(2001, 9, 2, 0, 0, 0, kDayPrecision).WeekOfMonth(), 1);
  EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, kDayPrecision).Weekday(), 4);
  struct Case {
    int precision;
    const char* end;
  } cases[] = {
      {kYearPrecision, "2001-12-31 23:59:59"},  {kMonthPrecision, "2001-02-28 23:59:59"},
      {kWeekPrecision, "2001-02-17 23:59:59"},  {kDayPrecision, "2001-02-14 23:59:59"},
      {kHourPrecision, "2001-02-14 10:59:59"},  {kHalfHourPrecision, "2001-02-14 10:59:59"},
      {kQuarterHourPrecision, "2001-02-14 10:59:59"}, {kMinutePrecision, "2001-02-14 10:47:59"},
  };
  for (const Case& c : cases) {
    // The constructor has already reduced the value, so the end is counted from the start of the
    // period. The half hour from 10:30 and the quarter from 10:45 both end at 10:59:59.
    const DateTime end = DateTime::EndOfPeriodValue(DateTime(2001, 2, 14, 10, 47, 31, c.precision));
    EXPECT_EQ(PartsText(end), c.end) << c.precision;
    EXPECT_EQ(end.Precision(), kSecondPrecision);
  }
  DateTimeParts parts = {2001, 2, 14, 10, 17, 31};
  // This form changes loose parts in place, and they have not been reduced: minute 17 lies in the
  // first half hour, which ends at minute 29.
  DateTime::EndOfPeriod(parts, kHalfHourPrecision);
  EXPECT_EQ(parts.minute, 29);
  EXPECT_EQ(DateTime(2001, 2, 14, 10, 47, 31, kQuarterHourPrecision).GetTime().Precision(), kTimeQuarterHour);
  EXPECT_EQ(DateTime(2001, 2, 14, 10, 47, 31, kDayPrecision).GetTime().Precision(), kTimeSecond);
}
