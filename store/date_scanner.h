// The scanner of Date header values: numbers by their length, weekday, month and zone words,
// signs and separators, zone names in comments.
#pragma once

#include <cstdint>

#include "foundation/scanner.h"

struct DATESTYPE {
  std::int32_t value;     // a number, a weekday or month number, or a zone offset in seconds
  std::int16_t daylight;  // a zone name of daylight-saving time
};

enum DateToken : int {
  kDateEnd = 0,
  kDateWeekday = 257,
  kDateMonth = 258,
  kDateDigits1 = 259,
  kDateDigits2 = 260,
  kDateDigits4 = 261,
  kDateZone = 262,
  kDateCommentZone = 263,
  kDateMinus = 264,
  kDatePlus = 265,
  kDateComma = 266,
  kDateColon = 267,
  kDateError = 268,
};

// A zone word of the syntax (UT, GMT, the American zones, the military letters): its offset in
// seconds and its daylight flag; false for any other run of letters.
bool FindDateZoneWord(const char* text, int length, std::int32_t& offset, std::int16_t& daylight);

class DATEScanner : public GScanner<DATESTYPE> {
 public:
  explicit DATEScanner(std::istream* input);

  int Scan() override { return RunScan(); }

 protected:
  int StartState(int startIndex) const override;
  int NextState(int state, int c) const override;
  int Action(int rule) override;

 private:
  int ReadComment();
};
