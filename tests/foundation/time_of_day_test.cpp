/*
 * Checks that a time of day is held as seconds from midnight, rounded down to a precision from
 * whole hours to single seconds. Arithmetic with spans wraps at 86400 seconds, comparison first
 * brings both values to the coarser precision, and ranges may run across midnight. Invalid input
 * either throws XError or, when the caller asks for no exception, returns 0 and keeps the old
 * value.
 */
#include "foundation/time_of_day.h"

#include <gtest/gtest.h>

#include "foundation/date_messages.h"
#include "foundation/xerror.h"

TEST(TimeTest, ValuesAreHeldAtTheStartOfTheirPeriod) {
  struct Case {
    int precision;
    int hour, minute, second;
  } cases[] = {{kTimeQuarterHour, 10, 45, 0}, {kTimeHalfHour, 10, 30, 0}, {kTimeHour, 10, 0, 0},
               {kTimeMinute, 10, 47, 0},      {kTimeSecond, 10, 47, 31}};
  for (const Case& c : cases) {
    const Time t(10, 47, 31, c.precision);
    EXPECT_EQ(t.Hour(), c.hour);
    EXPECT_EQ(t.Minute(), c.minute) << c.precision;
    EXPECT_EQ(t.Second(), c.second) << c.precision;
  }
  Time t(10, 47, 31, kTimeSecond);
  // Coarsening an existing value rounds it down again: 10:47:31 becomes 10:45:00, which is 38700
  // seconds.
  t.SetPrecision(kTimeQuarterHour);
  EXPECT_EQ(t.SecondsOfDay(), 10 * 3600 + 45 * 60);
  EXPECT_EQ(Time(Time(10, 47, 31, kTimeSecond), kTimeHour).SecondsOfDay(), 36000);
  EXPECT_THROW(Time(kTimeSecond + 9), XError);
}

TEST(TimeTest, InvalidTimesThrow4197OrLeaveTheValue) {
  Time t(12, 0, 0, kTimeSecond);
  // With false as the last argument a bad value is reported by the result 0, so t must still hold
  // noon afterwards.
  EXPECT_EQ(t.Set(24, 0, 0, false), 0);
  EXPECT_EQ(t.Set(23, 60, 0, false), 0);
  EXPECT_EQ(t.SetSeconds(86400, false), 0);
  EXPECT_EQ(t.SetSeconds(-1, false), 0);
  EXPECT_EQ(t.SecondsOfDay(), 12 * 3600);
  try {
    Time(24, 0, 0, kTimeSecond);
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_EQ(e.MessageId(), kMsgInvalidTime);
  }
  // 86399 is 23:59:59, the last second that is accepted.
  EXPECT_EQ(t.SetSeconds(86399, true), 1);
  EXPECT_EQ(t.Hour(), 23);
}

TEST(TimeTest, SpansWrapAroundMidnight) {
  EXPECT_EQ(Time(23, 30, 0, kTimeSecond).Plus(TimeSpan(3600)).SecondsOfDay(), 30 * 60);
  // 600 - 1200 gives -600, and adding a day makes 85800, or 23:50.
  EXPECT_EQ(Time(0, 10, 0, kTimeSecond).Plus(TimeSpan(-1200)).SecondsOfDay(), 23 * 3600 + 50 * 60);
  EXPECT_EQ(Time(0, 10, 0, kTimeSecond).Minus(TimeSpan(1200)).SecondsOfDay(), 23 * 3600 + 50 * 60);
  EXPECT_EQ(Time::PlusReversed(TimeSpan(60), Time(1, 0, 0, kTimeMinute)).Minute(), 1);
  // A difference is first minus second and may be negative; it is not wrapped into a day.
  EXPECT_EQ(Time::Difference(Time(1, 0, 0, kTimeSecond), Time(2, 0, 0, kTimeSecond)).Seconds(), -3600);
  EXPECT_THROW(Time(1, 0, 0, kTimeSecond).Plus(TimeSpan(2147483647)), XError);
}

TEST(TimeTest, ComparisonReducesTheFinerValue) {
  const Time hour(10, 0, 0, kTimeHour);
  const Time fine(10, 29, 59, kTimeSecond);
  EXPECT_EQ(Time::Compare(hour, fine), 0);
  const Time half(10, 30, 0, kTimeHalfHour);
  const Time exact(10, 30, 0, kTimeSecond);
  EXPECT_EQ(Time::Compare(half, exact), 0);
  // Both hold 37800 seconds, so the precision alone decides here.
  EXPECT_EQ(Time::CompareExact(half, exact), -1);
  EXPECT_EQ(Time::Compare(Time(9, 0, 0, kTimeSecond), fine), -1);
  EXPECT_NE(Time(1, 0, 0, kTimeSecond).Hash(), Time(2, 0, 0, kTimeSecond).Hash());
}

TEST(TimeTest, RangesMayWrapPastMidnight) {
  const Time night(22, 0, 0, kTimeMinute);
  const Time morning(6, 0, 0, kTimeMinute);
  EXPECT_TRUE(TimeInRange(Time(23, 0, 0, kTimeMinute), night, morning));
  EXPECT_TRUE(TimeInRange(Time(1, 0, 0, kTimeMinute), night, morning));
  // The start belongs to the range and the end does not, so 6:00 is outside the night but inside
  // the day.
  EXPECT_FALSE(TimeInRange(Time(6, 0, 0, kTimeMinute), night, morning));
  EXPECT_TRUE(TimeInRange(Time(6, 0, 0, kTimeMinute), morning, night));
  EXPECT_FALSE(TimeInRange(Time(22, 0, 0, kTimeMinute), morning, night));
}
