// The date column's picture, shared by every message list: compiled on first use from the
// system's short date picture, and again after the international settings change.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/date_time_picture.h"
#include "foundation/win_change.h"

class DateFmt : public WinChange {
 public:
  static DateFmt& Get();

  const DateTimePicture& Picture();
  // The date (without the time of day) of a stored date, seconds since 1970 GMT, in the local
  // time zone.
  std::string Format(std::uint32_t gmtSeconds);

  void WinIniChange(const char* section) override;

 private:
  DateFmt() = default;

  DateTimePicture picture;
  bool compiled = false;
};
