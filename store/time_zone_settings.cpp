// Where the time zone meets the settings.
#include <cstdlib>
#include <string>

#include "foundation/ini_access.h"
#include "foundation/ini_param.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/time_zone.h"

void TimeZone::ReadSettings() {
  // A key removed from the INI file means the eastern zone, whatever a new file holds.
  const IniParam& minutesParam = GetIniParam(Setting::TimeZoneMinutesFromGMT);
  const std::string minutesText = IniGetStringValue(minutesParam.Section(), minutesParam.Key(), "-300");
  const IniParam& observeParam = GetIniParam(Setting::TimeZoneObserveDST);
  offset = static_cast<std::int16_t>(std::strtol(minutesText.c_str(), nullptr, 10)) * 60;
  daylight = IniGetInt(observeParam.Section(), observeParam.Key(), 1) != 0 ? 1 : 0;
  local = true;
}

bool AssumeLocalZone() { return GetIntParam(Setting::TimeZoneAssumeLocal) != 0; }
