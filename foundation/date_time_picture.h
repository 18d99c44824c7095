// Compiled date-time pictures: a picture read once into a record that then formats many values,
// such as the rows of a date column.
#pragma once

#include <string>
#include <string_view>

#include "foundation/date_time.h"
#include "foundation/time_picture.h"

enum DatePictureMode : int { kDayMode = 0, kWeekNumberMode = 1, kPeriodMode = 2 };
enum DateFieldOrder : int { kMonthDayYear = 0, kDayMonthYear = 1, kYearMonthDay = 2 };

constexpr std::size_t kDateSeparatorMax = 10;
constexpr std::size_t kShortSeparatorMax = 9;

struct DateTimePicture {
  int mode = kDayMode;
  int fieldOrder = kMonthDayYear;
  int weekdayStyle = 0;  // 0 none, 3 "ddd", 4 "dddd"
  int dayStyle = 0;      // 0 none, 1 "d", 2 "dd", 3 "www", 4 "wwww"
  int monthStyle = 0;    // 0 none, 1 "M" .. 4 "MMMM"
  int yearStyle = 0;     // 0 none, 1 "yy", 2 "yyyy"
  bool hasTime = false;
  TimePicture time;
  std::string weekdaySeparator;   // at most kDateSeparatorMax characters
  std::string firstSeparator;     // at most kDateSeparatorMax characters
  std::string secondSeparator;    // at most kDateSeparatorMax characters
  std::string dateTimeSeparator;  // at most kShortSeparatorMax characters
  bool isDefault = false;
  std::string periodSeparator;    // at most kShortSeparatorMax characters
};

// Compiles the picture, or for an empty one the default picture at second precision.
void CompileDateTimePicture(std::string_view picture, DateTimePicture& result);
void ParseDatePicture(std::string_view picture, DateTimePicture& result);
std::string FormatDatePart(const DateTime& value, const DateTimePicture& picture);
// Appends the three pieces in the picture's field order, with its separators.
void FormatDatePieces(const DateTimePicture& picture, std::string& text, const std::string& day,
                      const std::string& month, const std::string& year);
std::string FormatDayField(const DateTime& value, int style);
std::string FormatMonthField(const DateTime& value, int style);
std::string FormatYearField(const DateTime& value, int style);
// The picture text of a compiled picture; empty for the default picture.
std::string DateTimePictureText(const DateTimePicture& picture);

// The Wednesday of the value's week (Sunday to Saturday), at second precision: week numbers
// count the week in the month that holds most of its days.
DateTime WednesdayOfWeek(const DateTime& value);
