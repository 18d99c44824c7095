// The direct formatter: writes a date or time while reading its picture token by token.
#pragma once

#include <string>
#include <string_view>

// The picture itself, or for an empty one the international short date, followed below day
// precision by a blank and the international time picture at that precision.
std::string DefaultDateTimePicture(std::string_view picture, int precision);
// A time of day; time precision codes 0-4. Date letters are ordinary characters here.
std::string FormatTimeWithPicture(std::string_view picture, int hour, int minute, int second,
                                  int timePrecision);
