/*
 * Chooses the local time zone by writing the INI entries first and then having AbsDateStatics
 * reload.
 */
#include "tests/support/time_zone_fixture.h"

#include "foundation/ini_access.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/time_zone.h"

// The body runs before the ini member is destroyed, so the setting is put back while that still
// exists.
TimeZoneTest::~TimeZoneTest() {
  SetAssumeLocal(true);
  AbsDateStatics::Clear();
}

void TimeZoneTest::SetLocalZone(const char* minutesFromGmt, int observeDst) {
  IniWriteString("TimeZone", "MinutesFromGMT", minutesFromGmt);
  IniWriteInt("TimeZone", "ObserveDST", observeDst);
  AbsDateStatics::Reload();
}

void TimeZoneTest::SetAssumeLocal(bool on) { SetIntParam(Setting::TimeZoneAssumeLocal, on ? 1 : 0); }
