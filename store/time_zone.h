// The local time zone: a fixed offset from GMT, with daylight saving where the settings ask for
// it, decided for each moment by that moment's own date.
#pragma once

#include <cstdint>

class DateTime;

struct TimeZone {
  std::int32_t offset = 0;  // seconds east of GMT, standard time
  std::int16_t daylight = 0;  // 1: daylight saving is in effect (one hour more)
  // The configured local zone, whose daylight saving is that of each date's own moment.
  bool local = false;

  std::int32_t EffectiveOffset() const { return offset + (daylight ? 3600 : 0); }
  // Offset and daylight-saving flag from the TimeZone settings.
  void ReadSettings();
};

// The local zone of the run: its flag holds whether daylight saving is observed at all.
class AbsDateStatics {
 public:
  static const TimeZone& LocalZone();
  static void Reload();
  static void Clear();
};

// The local zone with the daylight saving of a local date and time.
TimeZone TimeZoneAt(const DateTime& local);
// The local zone with the daylight saving of a moment given in seconds since 1970 GMT.
TimeZone TimeZoneAtGmt(std::int64_t gmtSeconds);
// The local zone of the present moment.
TimeZone GetCurrentTimeZone();
// Whether a Date header without a readable zone is taken as local time.
bool AssumeLocalZone();
