/*
 * Pins the moments when daylight saving starts and ends to the second, once from local clock
 * readings and once from GMT seconds. The lookups take no zone argument, so a test sets the
 * current zone with SetLocalZone first and then asks. The first test compares the fresh settings
 * with the machine's zone, which has to happen before it stores a zone of its own.
 */
#include "store/time_zone.h"

#include "foundation/date_time.h"
#include "foundation/ini_access.h"
#include "foundation/system_time_zone.h"
#include "tests/support/time_zone_fixture.h"

namespace {
std::int16_t DaylightAt(int year, int month, int day, int hour, int minute, int second) {
  return TimeZoneAt(DateTime(year, month, day, hour, minute, second, kSecondPrecision)).daylight;
}

// Seconds since 1970 GMT of a GMT date and time.
std::int64_t Gmt(int year, int month, int day, int hour, int minute, int second) {
  return DateTime::Difference(DateTime(year, month, day, hour, minute, second, kSecondPrecision),
                              DateTime(1970, 1, 1, 0, 0, 0, kSecondPrecision))
      .Seconds();
}
}  // namespace

TEST_F(TimeZoneTest, SettingsGiveTheOffsetAndWhetherDaylightSavingIsObserved) {
  const TimeZone& zone = AbsDateStatics::LocalZone();
  const SystemTimeZone machine = LocalSystemTimeZone();
  EXPECT_EQ(zone.offset, machine.minutesFromGmt * 60) << "a new settings file holds the machine's zone";
  EXPECT_EQ(zone.daylight, machine.observesDst ? 1 : 0);
  SetLocalZone("330", 0);
  EXPECT_EQ(AbsDateStatics::LocalZone().offset, 330 * 60);
  EXPECT_EQ(AbsDateStatics::LocalZone().daylight, 0);
  // With null written to both keys, the reload falls back to 300 minutes west of GMT with daylight
  // saving observed, whatever the machine's own zone is.
  IniWriteString("TimeZone", "MinutesFromGMT", nullptr);
  IniWriteString("TimeZone", "ObserveDST", nullptr);
  AbsDateStatics::Reload();
  EXPECT_EQ(AbsDateStatics::LocalZone().offset, -300 * 60);
  EXPECT_EQ(AbsDateStatics::LocalZone().daylight, 1);
}

TEST_F(TimeZoneTest, NorthAmericanZonesChangeOnTheSecondSundayOfMarchAndTheFirstOfNovember) {
  SetLocalZone("-480", 1);
  EXPECT_EQ(DaylightAt(2026, 7, 1, 12, 0, 0), 1);
  EXPECT_EQ(DaylightAt(2026, 12, 1, 12, 0, 0), 0);
  EXPECT_EQ(DaylightAt(2026, 3, 8, 1, 59, 59), 0);
  EXPECT_EQ(DaylightAt(2026, 3, 8, 2, 0, 0), 1);   // the skipped hour reads as daylight time
  EXPECT_EQ(DaylightAt(2026, 11, 1, 1, 59, 59), 1);  // the repeated hour's first pass
  EXPECT_EQ(DaylightAt(2026, 11, 1, 2, 0, 0), 0);
  // Today's rule serves every year: 30 October 1994 is still summer time.
  EXPECT_EQ(DaylightAt(1994, 10, 30, 1, 30, 0), 1);
  // The same changes seen from GMT: 02:00 standard time at eight hours west is 10:00 GMT in March,
  // while 02:00 daylight time in November is seven hours west and so 09:00 GMT.
  EXPECT_EQ(TimeZoneAtGmt(Gmt(2026, 3, 8, 9, 59, 59)).daylight, 0);
  EXPECT_EQ(TimeZoneAtGmt(Gmt(2026, 3, 8, 10, 0, 0)).daylight, 1);
  EXPECT_EQ(TimeZoneAtGmt(Gmt(2026, 11, 1, 8, 59, 59)).daylight, 1);
  EXPECT_EQ(TimeZoneAtGmt(Gmt(2026, 11, 1, 9, 0, 0)).daylight, 0);
  EXPECT_TRUE(TimeZoneAt(DateTime(2026, 7, 1, 0, 0, 0, kDayPrecision)).local);
}

TEST_F(TimeZoneTest, EuropeanZonesChangeAtOneOClockGmtOnTheLastSundays) {
  SetLocalZone("60", 1);
  EXPECT_EQ(DaylightAt(2026, 3, 29, 1, 59, 59), 0);
  EXPECT_EQ(DaylightAt(2026, 3, 29, 2, 0, 0), 1);
  EXPECT_EQ(DaylightAt(2026, 10, 25, 2, 59, 59), 1);
  EXPECT_EQ(DaylightAt(2026, 10, 25, 3, 0, 0), 0);
  EXPECT_EQ(TimeZoneAtGmt(Gmt(2026, 3, 29, 0, 59, 59)).daylight, 0);
  EXPECT_EQ(TimeZoneAtGmt(Gmt(2026, 3, 29, 1, 0, 0)).daylight, 1);
  EXPECT_EQ(TimeZoneAtGmt(Gmt(2026, 10, 25, 0, 59, 59)).daylight, 1);
  EXPECT_EQ(TimeZoneAtGmt(Gmt(2026, 10, 25, 1, 0, 0)).daylight, 0);
  // At offset 0 the same GMT second reads 01:00 in March and 02:00 summer time in October, which
  // shows that the change follows GMT and not a fixed local hour.
  SetLocalZone("0", 1);
  EXPECT_EQ(DaylightAt(2026, 3, 29, 1, 0, 0), 1);
  EXPECT_EQ(DaylightAt(2026, 10, 25, 2, 0, 0), 0);
}

TEST_F(TimeZoneTest, WithoutDaylightSavingTheOffsetNeverChanges) {
  SetLocalZone("-480", 0);
  EXPECT_EQ(DaylightAt(2026, 7, 1, 12, 0, 0), 0);
  EXPECT_EQ(TimeZoneAtGmt(Gmt(2026, 7, 1, 12, 0, 0)).EffectiveOffset(), -480 * 60);
  EXPECT_EQ(GetCurrentTimeZone().EffectiveOffset(), -480 * 60);
}
