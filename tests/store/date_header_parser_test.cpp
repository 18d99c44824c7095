/*
 * Checks three ways of reading a Date header against each other and against fixed results.
 * ParseDateHeader answers every text, giving the present moment for what it cannot read;
 * DateHeaderParser::Parse is the scanner behind it, which reports failure by its result or an
 * exception; ParseDateHeaderSeconds gives only the seconds. Zoneless dates depend on the local
 * zone, so the tests that read them set that zone first.
 */
#include "store/date_header_parser.h"

#include <ctime>
#include <string>
#include <vector>

#include "foundation/date_messages.h"
#include "foundation/text_istream.h"
#include "foundation/xerror.h"
#include "tests/support/time_zone_fixture.h"

namespace {
// The GMT date and time of a header, and its zone's effective offset in minutes; "now" for
// the present moment that unreadable text gives.
std::string Read(const std::string& text) {
  // The clock is sampled before the parse and again after it, so a second that passes in between
  // still counts as "now". A zone offset of 0 is required as well, which is what the fallback date
  // carries.
  const std::int64_t before = std::time(nullptr);
  const AbsDate date = ParseDateHeader(text);
  const std::int64_t seconds = date.GetGmtSeconds();
  if (date.GetZone().EffectiveOffset() == 0 && seconds >= before && seconds <= std::time(nullptr)) return "now";
  const DateTime gmt = date.GetGmtDateTime();
  char out[48];
  // The offset is held in seconds: -0800 is -28800, printed as -480.
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d %+d", gmt.Year(), gmt.Month(), gmt.Day(),
                gmt.Hour(), gmt.Minute(), gmt.Second(), date.GetZone().EffectiveOffset() / 60);
  return out;
}
}  // namespace

TEST_F(TimeZoneTest, DateHeadersAsServersSendThem) {
  // Eight hours behind GMT with daylight saving on. A zoneless noon is thus 20:00 GMT in January,
  // at -480, and 19:00 GMT in July, at -420.
  SetLocalZone("-480", 1);
  // The expected text is in GMT, so the offset is subtracted and may change the day: 31 Dec
  // 23:59:59 at -0330 becomes 1 Jan 03:29:59. Digits without a sign count as a positive offset, a
  // blank may follow the sign, and single letters are zones too, with A one hour behind GMT and Y
  // twelve ahead. A name the reader does not know, such as MET, is treated like a missing zone.
  struct Case {
    const char* text;
    const char* gmt;
  } cases[] = {
      {"Mon, 3 Jan 1994 10:20:30 -0800", "1994-01-03 18:20:30 -480"},
      {"3 Jan 94 10:20 GMT", "1994-01-03 10:20:00 +0"},
      {"3 Jan 05 10:20 GMT", "2005-01-03 10:20:00 +0"},
      {"3 Jan 37 10:20 UT", "2037-01-03 10:20:00 +0"},
      {"3 Jan 50 10:20 Z", "1950-01-03 10:20:00 +0"},
      {"Tue, 4 Jan 1994 12:00:00 +0100 (MET)", "1994-01-04 11:00:00 +60"},
      {"Thu, 01 Jan 1970 00:00:00 EDT", "1970-01-01 04:00:00 -240"},
      {"Sat, 31 Dec 2005 23:59:59 +0530", "2005-12-31 18:29:59 +330"},
      {"Sat, 31 Dec 2005 23:59:59 0530", "2005-12-31 18:29:59 +330"},
      {"Sat, 31 Dec 2005 23:59:59 - 0330", "2006-01-01 03:29:59 -210"},
      {"sat,31 dec 2005 23:59 pst", "2006-01-01 07:59:00 -480"},
      {"Fri, 1 Jul 2005 12:00:00 PDT", "2005-07-01 19:00:00 -420"},
      {"1 Jul 2005 12:00:00 A", "2005-07-01 13:00:00 -60"},
      {"1 Jul 2005 12:00:00 Y", "2005-07-01 00:00:00 +720"},
      {"(posted) Fri,\t1 Jul 2005  12:00:00 GMT (PDT)", "2005-07-01 12:00:00 +0"},
      {"1 Jul 2005 12:00 (a (nested) comment) GMT", "2005-07-01 12:00:00 +0"},
      {"1 Jul 2005 12:00 GMT garbage after the zone", "2005-07-01 12:00:00 +0"},
      // Without a readable zone the date is local time, with the daylight saving of its own day.
      {"Tue, 4 Jan 1994 12:00:00 MET", "1994-01-04 20:00:00 -480"},
      {"Mon, 4 Jul 1994 12:00:00", "1994-07-04 19:00:00 -420"},
      {"4 Jul 1994 12:00 (EST)", "1994-07-04 19:00:00 -420"},
      {"4 Jul 1994 12:00 (unclosed", "1994-07-04 19:00:00 -420"},
      {"4 Jul 1994 12:00 1", "1994-07-04 19:00:00 -420"},
      // Unreadable: the present moment.
      {"Mon 3 Jan 1994 10:20 GMT", "now"},
      {"3 January 1994 10:20 GMT", "now"},
      {"Monday, 3 Jan 1994 10:20 GMT", "now"},
      {"03 Jan 1994 1020", "now"},
      {"3 Jan 1994 10:2 GMT", "now"},
      {"3 Jan 994 10:20 GMT", "now"},
      {"30 Feb 1994 10:00 GMT", "now"},
      {"3 Jan 1994 24:00 GMT", "now"},
      {"3 Jan 1994 10:20 +08", "now"},
      {"3 Jan 1994 10:20:61 GMT", "now"},
      {"1994-01-03T10:20:30Z", "now"},
      {"", "now"},
      {"garbage", "now"},
      {"\x01\x02\xff", "now"},
      // Dates that seconds since 1970 cannot hold.
      {"Fri, 1 Jan 2100 00:00:00 GMT", "now"},
      {"1 Jan 1900 00:00:00 GMT", "now"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.gmt) << c.text;
}

// The local zone is still -480 here, so an offset of +0 shows that the switch, and not the zone
// setting, decides how a zoneless date is taken.
TEST_F(TimeZoneTest, WithoutAssumeLocalAZonelessDateIsGmt) {
  SetLocalZone("-480", 1);
  SetAssumeLocal(false);
  EXPECT_EQ(Read("Tue, 4 Jan 1994 12:00:00 MET"), "1994-01-04 12:00:00 +0");
  EXPECT_EQ(Read("Tue, 4 Jan 1994 12:00"), "1994-01-04 12:00:00 +0");
}

// The scanner collects a run of blanks or digits as one symbol of limited length: 128 blanks are
// too many and 127 still fit. The exception leaves Parse, but ParseDateHeader turns it into the
// present moment.
TEST_F(TimeZoneTest, LongRunsOverflowTheScannerButNotTheHeaderReader) {
  const std::string blanks = "3 Jan 1994" + std::string(128, ' ') + "10:20 GMT";
  const std::string digits = std::string(200, '9') + " Jan 1994 10:20 GMT";
  for (const std::string& text : {blanks, digits}) {
    AbsDate result;
    TextIStream input(text);
    try {
      DateHeaderParser::Parse(input, result);
      // Reached only if Parse returns without throwing.
      ADD_FAILURE();
    } catch (const XError& e) {
      EXPECT_EQ(e.MessageId(), kMsgSymbolTooLong);
    }
    EXPECT_EQ(Read(text), "now");
  }
  EXPECT_EQ(Read("3 Jan 1994" + std::string(127, ' ') + "10:20 GMT"), "1994-01-03 10:20:00 +0");
  // Text within a comment is not held to the symbol limit, so 1000 characters pass.
  EXPECT_EQ(Read("3 Jan 1994 10:20 (" + std::string(1000, 'x') + ") GMT"), "1994-01-03 10:20:00 +0");
}

// Two digits up to 49 mean 20xx and from 50 mean 19xx, while four digits are taken as written, so
// 0049 is the year 49. Parse is used directly because seconds since 1970 in 32 bits cannot hold
// such a year.
TEST(DateHeaderParserTest, TwoDigitYearsFollowTheInternetMessageFormat) {
  struct Case {
    const char* text;
    int year;
  } cases[] = {{"1 Jan 00 00:00 GMT", 2000}, {"1 Jan 49 00:00 GMT", 2049}, {"1 Jan 50 00:00 GMT", 1950},
               {"1 Jan 99 00:00 GMT", 1999}, {"1 Jan 0049 00:00 GMT", 49}};
  for (const Case& c : cases) {
    AbsDate result;
    TextIStream input(c.text);
    ASSERT_EQ(DateHeaderParser::Parse(input, result), 1) << c.text;
    EXPECT_EQ(result.Year(), c.year) << c.text;
  }
}

// A result of 0 means nothing was stored, so a caller may preset the date it wants to fall back
// on.
TEST(DateHeaderParserTest, ParseLeavesTheResultOfUnreadableText) {
  AbsDate result(2001, 2, 3, 4, 5, 6, TimeZone(), kSecondPrecision);
  TextIStream input("not a date");
  EXPECT_EQ(DateHeaderParser::Parse(input, result), 0);
  EXPECT_EQ(result.Year(), 2001);
  // The last two digits are minutes and the rest hours: 530 is 5 * 3600 + 30 * 60 = 19800.
  EXPECT_EQ(ZoneDigitsToSeconds(530), 19800);
  EXPECT_EQ(ZoneDigitsToSeconds(1245), 45900);
}

// The usual form is read without the scanner: whatever it takes, it reads as the scanner does,
// and what it refuses goes to the scanner.
TEST_F(TimeZoneTest, TheUsualFormReadsAsTheScannerDoes) {
  SetLocalZone("-480", 1);
  // A mix of texts in the usual form and near misses, such as a wrong digit count, a named zone,
  // an impossible day or a year out of range, so that both the direct path and the handover to the
  // scanner are exercised.
  const char* const texts[] = {
      "Mon, 3 Jan 1994 10:20:30 -0800", "mon,03 jan 1994 10:20:30 +0000", "3 Jan 94 9:05 +0530",
      "Tue ,  3\tJan 2023 23:59:59 +0200 (CEST)", "3 Jan 1994 10:20:30 - 0800", "31 Feb 1994 10:20:30 +0000",
      "3 Jan 1994 10:20:30 +08000", "3 Jan 1994 10:20:30 +080", "3 Jan 1994 10:20:30", "3 Jan 1994 10:20:30 GMT",
      "3 Jan 1994 10:20:30 EDT", "Monday, 3 Jan 1994 10:20 +0100", "3 Jan 123 10:20 +0100", "3 Jan 1994 10:2 +0100",
      "123 Jan 1994 10:20 +0100", "3 Jan 1994 10:20:3 +0100", "3 January 1994 10:20 +0100", "1 Jan 1900 00:00 +0000",
      "1 Jan 2100 00:00 +0000", "Fri, 13 Dec 1901 20:45:52 +0000", "3 Jan 1994 10:20 z", "3 Jan 1994 10:20 UT",
      "3 Jan 1994 10:20 UTC", "3 Jan 1994 10:20 pdt (PST)", "3 Jan 1994 10:20 J",
  };
  for (const char* text : texts) {
    // Reduces the scanner's answer to seconds and offset. "none" covers both a refused text and a
    // date that parses but throws when its seconds are asked for, because ParseDateHeader gives
    // the present moment for either.
    const std::string viaScanner = [&] {
      AbsDate result;
      TextIStream input(text);
      if (!DateHeaderParser::Parse(input, result)) return std::string("none");
      try {
        return std::to_string(result.GetGmtSeconds()) + " " + std::to_string(result.GetZone().EffectiveOffset());
      } catch (const XError&) {
        return std::string("none");
      }
    }();
    const AbsDate read = ParseDateHeader(text);
    // For "none" the text is read again through Read, which brackets the parse with clock samples;
    // the present moment cannot be compared with a fixed number.
    if (viaScanner == "none")
      EXPECT_EQ(Read(text), "now") << text;
    else
      EXPECT_EQ(std::to_string(read.GetGmtSeconds()) + " " + std::to_string(read.GetZone().EffectiveOffset()),
                viaScanner)
          << text;
  }
}

// The seconds of the usual form are counted without the calendar's objects: they must be those
// of the calendar on every month's edges of every year it counts directly, at the limits of 32
// bits, and for whatever goes to the general reader.
TEST_F(TimeZoneTest, SecondsAreThoseOfTheDateRead) {
  SetLocalZone("-480", 1);
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The 32-bit range runs from 13 Dec 1901 20:45:52 to 19 Jan 2038 03:14:07 GMT, and the limit
  // applies after the zone: 04:14:07 +0100 is the last second that fits, 02:14:08 -0100 the first
  // that does not.
  std::vector<std::string> texts = {
      "Fri, 13 Dec 1901 20:45:52 +0000", "13 Dec 1901 20:45:51 +0000", "13 Dec 1901 23:59:59 +0000",
      "14 Dec 1901 00:00:00 +0000",      "19 Jan 2038 03:14:07 +0000", "19 Jan 2038 03:14:08 +0000",
      "19 Jan 2038 04:14:07 +0100",      "19 Jan 2038 02:14:08 -0100", "31 Dec 1900 23:59:59 -0100",
      "1 Jan 2100 00:00:00 +0100",       "29 Feb 1900 12:00 +0000",    "29 Feb 2000 12:00 +0000",
      "3 Jan 1994 10:20 PDT",            "3 Jan 1994 10:20",           "not a date",
  };
  // Single years are taken near both ends of the range and every seventh between them. The zone
  // -1200 moves 23:59:59 to 11:59:59 GMT of the next day, so the last day of a month or year
  // carries over. Days that a month lacks, such as 30 Feb, are included on purpose: both readers
  // must refuse them alike.
  for (int year = 1901; year <= 2099; year += year < 1910 || year > 2030 ? 1 : 7)
    for (int month = 0; month < 12; ++month)
      for (const char* day : {"1", "28", "29", "30", "31"})
        texts.push_back(std::string(day) + " " + kMonths[month] + " " + std::to_string(year) + " 23:59:59 -1200");
  for (const std::string& text : texts) {
    // Unreadable text gives the present moment, which may advance between calls, so the tested
    // call is placed between two reference reads.
    const std::int32_t before = ParseDateHeader(text).GetGmtSeconds();
    const std::int32_t seconds = ParseDateHeaderSeconds(text);
    const std::int32_t after = ParseDateHeader(text).GetGmtSeconds();
    // For a readable date both reference values are equal, so the second alternative cannot hold
    // and the seconds must match exactly.
    EXPECT_TRUE(seconds == before || (seconds > before && seconds <= after)) << text;
  }
}
