// Date header values from servers and mail: a Date header always reads as a date that fits the
// stored seconds, counted directly or through the calendar alike; the scanner-based parser
// refuses only by its result or by XError (a symbol too long), and the typed-date parser asked
// not to throw never does.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "foundation/date_time.h"
#include "foundation/time_of_day.h"
#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "store/abs_date.h"
#include "store/date_header_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome::Get();
  const std::string text(AsText(data, size));
  std::istringstream in(text);
  AbsDate date;
  try {
    DateHeaderParser::Parse(in, date);
  } catch (const XError&) {
  }
  // The direct count gives the seconds the calendar gives; two readings that agree around it
  // rule out the present moment moving on when neither could read the text.
  const std::int32_t before = ParseDateHeader(text).GetGmtSeconds();
  const std::int32_t counted = ParseDateHeaderSeconds(text);
  if (ParseDateHeader(text).GetGmtSeconds() == before && counted != before) std::abort();
  DateTime typed;
  if (typed.Parse(text, false)) typed.FormatFull();
  Time time;
  time.Parse(text, false);
  return 0;
}
