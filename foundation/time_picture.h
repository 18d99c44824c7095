// Compiled time formats: how a time of day is written (clock, leading zero, which fields, the
// separator and the AM and PM texts), from a picture or from the international settings.
#pragma once

#include <string>
#include <string_view>

#include "foundation/time_of_day.h"

class DTFMTScanner;

constexpr std::size_t kAmPmTextMax = 9;

struct TimePicture {
  bool clock24 = false;
  bool leadingZero = false;
  bool showMinutes = false;
  bool showSeconds = false;
  char separator = 0;
  std::string amText;  // at most kAmPmTextMax characters
  // Minutes and seconds then show only when the time's precision has them.
  bool fromIntl = false;
  std::string pmText;
};

// The empty picture gives the international time format.
void ParseTimePicture(std::string_view picture, TimePicture& result, bool dateTokensAllowed);
void ParseTimePictureOnly(std::string_view picture, TimePicture& result);
void LoadTimePicture(TimePicture& result);
// Drops the fields finer than a time precision rank (0 hour .. 4 second).
void LimitTimePicture(TimePicture& picture, int rank);
// The picture text of a compiled format; empty for the international format.
std::string TimePictureText(const TimePicture& picture);
std::string FormatTimeOfDay(const Time& time, const TimePicture& picture);
// The picture itself, or for an empty one the international format at the precision.
std::string DefaultTimePicture(std::string_view picture, int timePrecision);

// Reads an AM/PM section after its "[" up to "]": the AM text, "," and the PM text.
void ReadPictureLiterals(DTFMTScanner& scanner, std::string& amText, std::string& pmText);
