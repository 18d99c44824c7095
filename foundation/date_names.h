// Month and weekday names from the message texts, loaded on first use and kept for the run.
#pragma once

#include <string>

struct DateNames {
  std::string shortMonths[12];
  std::string longMonths[12];
  std::string longMonthsAlt[12];  // further month names accepted in typed dates
  std::string shortWeekdays[7];   // Sunday first
  std::string longWeekdays[7];
};

void LoadDateNames(unsigned firstId, std::string* table, int count);
// The names, loaded when first asked for.
const DateNames& LoadAllDateNames();
