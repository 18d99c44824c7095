/*
 * Checks how loosely written dates and times are parsed. Read and ReadTime parse without throwing
 * and turn the outcome into text or "fails", so that tables can compare plain strings. The order
 * of day, month and year and the words for morning and afternoon come from WIN.INI, which a test
 * rewrites before it parses.
 */
#include <gtest/gtest.h>

#include "foundation/date_messages.h"
#include "foundation/date_time.h"
#include "foundation/system_clock.h"
#include "foundation/xerror.h"
#include "tests/support/win_ini_fixture.h"

namespace {
// The date read at second precision as "yyyy-MM-dd HH:mm:ss", or "fails".
std::string Read(const char* text, int precision = kSecondPrecision) {
  DateTime value(precision);
  if (!value.Parse(text, false)) return "fails";
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", value.Year(), value.Month(), value.Day(),
                value.Hour(), value.Minute(), value.Second());
  return out;
}

std::string ReadTime(const char* text) {
  Time value(kTimeSecond);
  if (!value.Parse(text, false)) return "fails";
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d:%02d", value.Hour(), value.Minute(), value.Second());
  return out;
}
}  // namespace

// Every international setting at its default unless a test rewrites WIN.INI.
class DateTimeParseTest : public testing::Test {
 protected:
  WinIniFixture winIni;
};

TEST_F(DateTimeParseTest, DatesInMonthDayYearOrder) {
  // A two-digit year takes the century of the local clock, so the expected year is computed: a
  // clock in 2024 gives 2099.
  const std::string century99 = std::to_string(ReadLocalClock().year / 100 * 100 + 99);
  // A number of four digits is taken as the year wherever it stands; the others follow the
  // month-day order, so 31.12.1999 fails on month 31. PM adds 12 hours, 12 AM becomes hour 0, and
  // 13 PM is refused. Repeating the same month name is accepted, but two different months, or more
  // numbers than there are fields, are not.
  struct Case {
    const char* text;
    std::string date;
  } cases[] = {
      {"12/31/1999", "1999-12-31 00:00:00"},
      {"12/31/99", century99 + "-12-31 00:00:00"},
      {"1999-12-31", "1999-12-31 00:00:00"},
      {"31.12.1999", "fails"},
      {"3 Jan 1994 10:20:30 PM", "1994-01-03 22:20:30"},
      {"Mon, 3 Jan 1994 10:20 AM", "1994-01-03 10:20:00"},
      {"3 Jan 1994 12:20 AM", "1994-01-03 00:20:00"},
      {"3 Jan 1994 13:20 PM", "fails"},
      {"3 Jan 1994 PM", "1994-01-03 00:00:00"},
      {"Jan 5", "fails"},
      {"5 1994", "fails"},
      {"january 5 1994", "1994-01-05 00:00:00"},
      {"Jan Feb 5 1994", "fails"},
      {"Jan jan 5 1994", "1994-01-05 00:00:00"},
      {"12:00 AM 1/2/94", "fails"},
      {"3 Jan 1994 AM PM 10", "fails"},
      {"1 2 3 4 5 6 7", "fails"},
      {"1 2 2003 4 5 6", "2003-01-02 04:05:06"},
      {"2003 Jan 2 4 5 6 7", "fails"},
      {"31.October.1968 01:30:00 hrs", "1968-10-31 01:30:00"},
      {"unknown", "0001-01-01 00:00:00"},
      {"Infinity", "4000-01-01 00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.date) << c.text;
  // A day-precision value never looks at the day number's validity in a coarser period.
  EXPECT_EQ(Read("12:00 AM 1/2/94", kMonthPrecision).substr(4), "-12-01 00:00:00");
}

TEST_F(DateTimeParseTest, FailuresThrow4198OnlyWhenAsked) {
  DateTime value(1999, 1, 1, 0, 0, 0, kSecondPrecision);
  EXPECT_EQ(value.Parse("nonsense", false), 0);
  // The valid date after the long word does not rescue the text.
  EXPECT_EQ(value.Parse(std::string(150, 'x') + " 1/2/1994", false), 0) << "a word too long to scan";
  // Neither failed parse has touched the value.
  EXPECT_EQ(value.Year(), 1999);
  try {
    value.Parse(std::string(400, 'y'), true);
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_EQ(e.MessageId(), kMsgInvalidDateTime);
  }
  try {
    // The text is well formed but names no real day, and this constructor throws without being
    // asked to.
    DateTime("2/30/1999", kDayPrecision);
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_EQ(e.MessageId(), kMsgInvalidDateTime);
  }
}

TEST_F(DateTimeParseTest, Times) {
  // A lone number is the hour, and 12 AM is midnight while 12 PM stays noon. Unknown words are
  // skipped, but contradictory AM and PM words or a fourth number make the text fail.
  struct Case {
    const char* text;
    const char* time;
  } cases[] = {{"13:00 PM", "fails"}, {"12 AM", "00:00:00"},   {"7", "07:00:00"},     {"1 2 3 4", "fails"},
               {"7:30 pm", "19:30:00"}, {"12:15 PM", "12:15:00"}, {"24:00", "fails"}, {"", "fails"},
               {"am 5 pm", "fails"},  {"10 o'clock", "10:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(ReadTime(c.text), c.time) << c.text;
  EXPECT_EQ(ReadTime((std::string(150, 'x') + " 7").c_str()), "fails") << "a word too long to scan";
  try {
    Time("noon", kTimeSecond);
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_EQ(e.MessageId(), kMsgInvalidTime);
  }
}

TEST_F(DateTimeParseTest, TheShortDatePictureGivesTheOrder) {
  winIni.Rewrite("[intl]\r\nsShortDate=dd.MM.yyyy\r\niTime=1\r\ns1159=vorm\r\ns2359=nachm\r\n");
  EXPECT_EQ(Read("31.12.1999"), "1999-12-31 00:00:00");
  // With the year picked out, 12 and 31 are read as day and month, and there is no month 31; the
  // next line swaps them and succeeds.
  EXPECT_EQ(Read("1999-12-31"), "fails");
  EXPECT_EQ(Read("1999 31 12"), "1999-12-31 00:00:00");
  // The afternoon word from WIN.INI still adds 12 hours although iTime=1 selects the 24-hour
  // clock.
  EXPECT_EQ(Read("31 Dec 1999 8:00 nachm"), "1999-12-31 20:00:00");
  EXPECT_EQ(ReadTime("8 vorm"), "08:00:00");
  winIni.Rewrite("[intl]\r\nsShortDate=yyyy-MM-dd\r\n");
  // Dropping the first two characters keeps the check independent of the current century.
  EXPECT_EQ(Read("99-12-31").substr(2), "99-12-31 00:00:00");
  EXPECT_EQ(Read("12/31/1999"), "1999-12-31 00:00:00");  // the year stands out by its size
  // Without the year the picture leaves month before day, so 31 is taken as the month.
  EXPECT_EQ(Read("31/12/1999"), "fails");
  EXPECT_EQ(ReadTime("8 vorm"), "08:00:00");  // not an AM word on a 12-hour clock: ignored
}
