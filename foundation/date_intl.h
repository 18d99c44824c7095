// The international settings that dates and times are written and read with.
#pragma once

#include <string>

struct DateIntl {
  std::string shortDate;  // the short date picture, such as "M/d/yy"
  bool clock24;           // 24-hour clock
  bool hourLeadingZero;
  char timeSeparator;
  std::string amText;
  std::string pmText;
};

DateIntl ReadDateIntl();
