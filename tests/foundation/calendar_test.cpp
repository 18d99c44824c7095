/*
 * Checks the conversion between calendar dates and day numbers, and the Date class that uses it.
 * Numbers run on without a gap from 4 to 15 October 1582 and from year -1 to year 1. DayNumber
 * answers an invalid date with -1, whereas DateFromDayNumber and DaysInMonth throw XError.
 */
#include "foundation/calendar.h"

#include <gtest/gtest.h>

#include "foundation/date.h"
#include "foundation/date_messages.h"
#include "foundation/xerror.h"

// The century rule also covers 1500, which was a leap year in the Julian calendar, and 4000 and
// 8000 are expected to be common years despite being multiples of 400.
TEST(CalendarTest, LeapYears) {
  struct Case {
    int year;
    bool leap;
  } cases[] = {{2000, true}, {1900, false}, {1500, false}, {4000, false}, {8000, false}, {2004, true}, {2001, false}};
  for (const Case& c : cases) EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

TEST(CalendarTest, DayNumbersAtTheEdgesOfTheCalendars) {
  struct Case {
    int year, month, day;
    std::int32_t number;
  } cases[] = {
      {1968, 10, 31, 2440161}, {1970, 1, 1, 2440588},   {-4700, 1, 1, 4749},   {25000, 12, 31, 10852487},
      {1582, 10, 15, 2299161}, {1582, 10, 4, 2299160},  {-1, 12, 31, 1721423}, {1, 1, 1, 1721424},
      {1582, 10, 10, 2299166}, {-4696, 2, 29, 6269},    {2000, 2, 29, 2451604},
  };
  // Some dates share a number. 10 October 1582, a skipped day, counts on from the 4th to 2299166,
  // which converts back to 20 October; 29 February -4696 has 6269, which converts back to 1 March.
  for (const Case& c : cases) EXPECT_EQ(DayNumber(c.year, c.month, c.day), c.number) << c.year << "-" << c.month;
  EXPECT_EQ(DayNumber(0, 1, 1), -1);
  EXPECT_EQ(DayNumber(1500, 2, 29), -1);
  EXPECT_EQ(DayNumber(2001, 2, 29), -1);
  EXPECT_FALSE(IsValidDate(0, 1, 1));
  EXPECT_FALSE(IsValidDate(25001, 1, 1));
}

TEST(CalendarTest, DatesOfDayNumbers) {
  struct Case {
    std::int32_t number;
    int year, month, day;
  } cases[] = {
      {4749, -4700, 1, 1},    {10852487, 25000, 12, 31}, {2440588, 1970, 1, 1},  {1721423, -1, 12, 31},
      {1721424, 1, 1, 1},     {2299160, 1582, 10, 4},    {2299161, 1582, 10, 15}, {2299166, 1582, 10, 20},
      // Between two days of the Julian calendar's February 1500 lies a day that is no valid date.
      {2268992, 1500, 2, 29}, {6269, -4696, 3, 1},       {2451604, 2000, 2, 29},
  };
  for (const Case& c : cases) {
    const CalendarDate date = DateFromDayNumber(c.number);
    EXPECT_EQ(date.year, c.year) << c.number;
    EXPECT_EQ(date.month, c.month) << c.number;
    EXPECT_EQ(date.day, c.day) << c.number;
  }
  // The number between these two days, 2268992, converts to 29 February 1500, a date that
  // DayNumber rejects.
  EXPECT_EQ(DayNumber(1500, 3, 1) - DayNumber(1500, 2, 28), 2);
  EXPECT_THROW(DateFromDayNumber(-1), XError);
  EXPECT_THROW(DateFromDayNumber(kLastDayNumber + 1), XError);
}

TEST(CalendarTest, EveryGregorianDayRoundTrips) {
  // The range starts with the first Gregorian day because earlier numbers need not survive the
  // round trip.
  for (std::int32_t n = DayNumber(1582, 10, 15); n <= DayNumber(2400, 12, 31); ++n) {
    const CalendarDate date = DateFromDayNumber(n);
    ASSERT_EQ(DayNumber(date.year, date.month, date.day), n);
  }
}

TEST(CalendarTest, DaysInMonthRejectsWhatIsNoMonth) {
  // The month comes first here, unlike the year-first order of DayNumber.
  EXPECT_EQ(DaysInMonth(2, 2000), 29);
  EXPECT_EQ(DaysInMonth(2, 1900), 28);
  EXPECT_EQ(DaysInMonth(12, 25000), 31);
  EXPECT_THROW(DaysInMonth(13, 2000), XError);
  EXPECT_THROW(DaysInMonth(1, 25001), XError);
}

TEST(DateTest, SettersKeepTheDateOnFailureOrThrow4196) {
  // A default Date is 31 October 1968, and both failed setters below must leave it so.
  Date date;
  EXPECT_EQ(date.Year(), 1968);
  EXPECT_EQ(date.DayNumber(), 2440161);
  EXPECT_EQ(date.Set(2001, 2, 29, false), 0);
  EXPECT_EQ(date.Year(), 1968);
  // The first valid day, 1 January -4700, is 4749, so this is one too low.
  EXPECT_EQ(date.SetDayNumber(4748, false), 0);
  EXPECT_EQ(date.DayNumber(), 2440161);
  try {
    date.Set(2001, 2, 29, true);
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_EQ(e.MessageId(), kMsgInvalidDate);
  }
  EXPECT_THROW(Date(kLastDayNumber + 1), XError);
  // 1 January 1970 was a Thursday.
  EXPECT_EQ(Date(1970, 1, 1).Weekday(), 4);
  EXPECT_EQ(Date(2440588).Month(), 1);
  EXPECT_EQ(Date::Compare(Date(1970, 1, 2), Date(1970, 1, 1)), 1);
  EXPECT_EQ(Date::Compare(Date(1970, 1, 1), Date(2440588)), 0);
}
