/*
 * Checks AbsDate against known moments: conversion between GMT seconds and local parts, the ends
 * of the 32-bit range, daylight saving, RFC date text and the current time. The tests that depend
 * on the local zone set it themselves through SetLocalZone(), in minutes, while Zone() builds one
 * directly from an offset in seconds. Expected values are fixed numbers, so the season in which
 * the tests run must not change a result.
 */
#include "store/abs_date.h"

#include <ctime>

#include "foundation/date_messages.h"
#include "foundation/xerror.h"
#include "tests/support/time_zone_fixture.h"

namespace {
std::string PartsText(const DateTime& v) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", v.Year(), v.Month(), v.Day(), v.Hour(),
                v.Minute(), v.Second());
  return text;
}

TimeZone Zone(std::int32_t offset, std::int16_t daylight) {
  TimeZone zone;
  zone.offset = offset;
  zone.daylight = daylight;
  return zone;
}
}  // namespace

TEST_F(TimeZoneTest, SecondsSince1970InAGivenZone) {
  EXPECT_EQ(AbsDate(1970, 1, 1, 1, 0, 0, Zone(3600, 0), kSecondPrecision).GetGmtSeconds(), 0);
  // Eight hours behind GMT with daylight saving on makes seven, so second 0 shows as 17:00 on the
  // day before.
  AbsDate date(Zone(-28800, 1), kSecondPrecision);
  date.SetGmtSeconds(0);
  EXPECT_EQ(PartsText(date), "1969-12-31 17:00:00");
  EXPECT_EQ(PartsText(date.GetGmtDateTime()), "1970-01-01 00:00:00");
  // The first midnight within the range of signed 32-bit seconds, which begins at 20:45:52 on the
  // day before.
  EXPECT_EQ(PartsText(AbsDate(-2147472000, Zone(0, 0), kSecondPrecision)), "1901-12-14 00:00:00");
  EXPECT_EQ(AbsDate(-2147472000, Zone(0, 0), kSecondPrecision).GetGmtSeconds(), -2147472000);
  EXPECT_EQ(PartsText(AbsDate(2147483647, Zone(0, 0), kSecondPrecision)), "2038-01-19 03:14:07");
  // Day precision drops the time of day: 86399 is the last second of the first day and falls back
  // to 0.
  EXPECT_EQ(AbsDate(86399, Zone(0, 0), kDayPrecision).GetGmtSeconds(), 0);
  EXPECT_EQ(AbsDate().GetGmtSeconds(), 2147483647);
  try {
    // One second past 2147483647, the largest value accepted above, so the conversion must throw.
    AbsDate(2038, 1, 19, 3, 14, 8, Zone(0, 0), kSecondPrecision).GetGmtSeconds();
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_EQ(e.MessageId(), kMsgDateTimeOverflow);
  }
}

TEST_F(TimeZoneTest, StoredDatesShowWithTheDaylightSavingOfTheirOwnMoment) {
  SetLocalZone("-480", 1);
  const TimeZone now = GetCurrentTimeZone();
  // 20:00 GMT is 12:00 in winter and 13:00 in summer, whatever the season today.
  EXPECT_EQ(PartsText(AbsDate(1768507200, now, kSecondPrecision)), "2026-01-15 12:00:00");  // 2026-01-15 20:00 GMT
  EXPECT_EQ(PartsText(AbsDate(1784145600, now, kSecondPrecision)), "2026-07-15 13:00:00");  // 2026-07-15 20:00 GMT
  const AbsDate winter(2026, 1, 15, 12, 0, 0, now, kSecondPrecision);
  // Both dates are given the same zone value, so the hour of difference has to come from the date
  // itself: 12:00 + 8 h and 13:00 + 7 h are both 20:00 GMT.
  const AbsDate summer(2026, 7, 15, 13, 0, 0, now, kSecondPrecision);
  EXPECT_EQ(winter.GetGmtSeconds(), 1768507200);
  EXPECT_EQ(summer.GetGmtSeconds(), 1784145600);
  EXPECT_EQ(summer.GetZone().EffectiveOffset(), -7 * 3600);
}

TEST_F(TimeZoneTest, RfcDatesCarryTheZoneAsSignAndFourDigits) {
  SetLocalZone("-480", 1);
  const TimeZone local = GetCurrentTimeZone();
  EXPECT_EQ(FormatRfcDate(AbsDate(2026, 7, 1, 12, 0, 0, local, kSecondPrecision)), "Wed, 01 Jul 2026 12:00:00 -0700");
  EXPECT_EQ(FormatRfcDate(AbsDate(2026, 12, 1, 12, 0, 0, local, kSecondPrecision)), "Tue, 01 Dec 2026 12:00:00 -0800");
  SetLocalZone("330", 0);
  EXPECT_EQ(FormatRfcDate(AbsDate(1999, 12, 31, 23, 59, 59, GetCurrentTimeZone(), kSecondPrecision)),
            "Fri, 31 Dec 1999 23:59:59 +0530");
  // A zero offset is written as "GMT" and not as "+0000".
  SetLocalZone("0", 0);
  EXPECT_EQ(FormatRfcDate(AbsDate(1999, 12, 31, 23, 59, 59, GetCurrentTimeZone(), kSecondPrecision)),
            "Fri, 31 Dec 1999 23:59:59 GMT");
  EXPECT_EQ(FormatRfcDate(AbsDate(2005, 1, 2, 3, 4, 5, Zone(-12600, 0), kSecondPrecision)),
            "Sun, 02 Jan 2005 03:04:05 -0330");
}

TEST_F(TimeZoneTest, TheCurrentMoment) {
  SetLocalZone("330", 0);
  // The clock is read before and after, so the test holds even when a second passes between the
  // calls.
  const std::int64_t before = std::time(nullptr);
  const AbsDate gmt = AbsDate::GetCurrentGmt();
  const AbsDate local = AbsDate::GetCurrentLocal();
  const std::int64_t after = std::time(nullptr);
  EXPECT_GE(gmt.GetGmtSeconds(), before);
  EXPECT_LE(gmt.GetGmtSeconds(), after);
  EXPECT_EQ(gmt.GetZone().EffectiveOffset(), 0);
  EXPECT_GE(local.GetGmtSeconds(), before);
  EXPECT_LE(local.GetGmtSeconds(), after);
  EXPECT_EQ(local.GetZone().EffectiveOffset(), 330 * 60);
}
