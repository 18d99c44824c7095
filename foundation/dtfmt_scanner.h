// The scanner of date and time pictures such as "ddd, dd MMM yyyy HH:mm:ss".
#pragma once

#include <string>

#include "foundation/scanner.h"

// Picture token codes; codes 1..255 are literal characters.
enum PictureToken : int {
  kPicEnd = 0,
  kPicDay = 257,          // d
  kPicDay2 = 258,         // dd
  kPicWeekdayShort = 259, // ddd
  kPicWeekdayLong = 260,  // dddd
  kPicWeekShort = 261,    // www
  kPicWeekLong = 262,     // wwww
  kPicMonth = 263,        // M
  kPicMonth2 = 264,       // MM
  kPicMonthShort = 265,   // MMM
  kPicMonthLong = 266,    // MMMM
  kPicYear2 = 267,        // yy
  kPicYear4 = 268,        // yyyy
  kPicHour12 = 269,       // h
  kPicHour12Two = 270,    // hh
  kPicHour24 = 271,       // H
  kPicHour24Two = 272,    // HH
  kPicMinute = 273,       // mm
  kPicSecond = 274,       // ss
  kPicOpenAmPm = 275,     // [
  kPicCloseAmPm = 276,    // ]
  kPicAmPmComma = 277,    // , inside the AM/PM section
  kPicPeriodEnd = 278,    // > before a field
  kPicLiteral = 279,      // a run of literal characters (NextToken)
};

bool IsDatePictureToken(int token);  // d .. yyyy
bool IsTimePictureToken(int token);  // h .. ss

class DTFMTScanner : public Scanner {
 public:
  // Start conditions: time tokens only, the AM/PM section, time and date tokens.
  static constexpr int kTimeCondition = 0;
  static constexpr int kSectionCondition = 2;
  static constexpr int kDateCondition = 4;

  explicit DTFMTScanner(std::istream* input);

  void SetDateMode();
  int Scan() override { return RunScan(); }
  // Like Scan, with literal characters gathered into one kPicLiteral token (see Literal).
  int NextToken();
  const std::string& Literal() const { return literal_; }

 protected:
  int StartState(int startIndex) const override;
  int NextState(int state, int c) const override;
  int Action(int rule) override;

 private:
  bool dateMode_ = false;
  bool hasPushedToken_ = false;
  int pushedToken_ = 0;
  std::string literal_;
};
