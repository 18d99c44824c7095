#include "browser/date_fmt.h"

#include "store/abs_date.h"
#include "store/time_zone.h"

DateFmt& DateFmt::Get() {
  static DateFmt instance;
  return instance;
}

const DateTimePicture& DateFmt::Picture() {
  if (!compiled) {
    picture = DateTimePicture();
    CompileDateTimePicture("", picture);
    compiled = true;
  }
  return picture;
}

std::string DateFmt::Format(std::uint32_t gmtSeconds) {
  // At day precision the shared picture writes the date alone, without the time of day.
  const AbsDate date(static_cast<std::int32_t>(gmtSeconds), GetCurrentTimeZone(), kDayPrecision);
  return FormatDatePart(date, Picture());
}

void DateFmt::WinIniChange(const char*) { compiled = false; }
