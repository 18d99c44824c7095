/*
 * Stamps a text with the current time, accepting null and reading no further than the cap.
 */
#include "browser/log_line.h"

#include <cstring>

#include "foundation/date_time.h"

std::string MakeLogLine(const char* text) {
  DateTime now(kSecondPrecision);
  now.SetToNow();
  std::string line = now.Format("");
  line += "   ";
  if (text) line.append(text, strnlen(text, kLogTextMaxChars));
  return line;
}
