// The wait cursor for the length of one operation.
#pragma once

#include "platform/win/windows.h"

class HourGlass {
 public:
  HourGlass();
  ~HourGlass();
  HourGlass(const HourGlass&) = delete;
  HourGlass& operator=(const HourGlass&) = delete;

 private:
  HCURSOR previous;
};
