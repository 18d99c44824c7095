/*
 * Loads a whole record into memory, lets the scanner take the header fields from its front and
 * keeps the rest as the body; also formats a message's date by the user's setting.
 */
#include "store/out_box_stored_form.h"

#include <sstream>

#include "foundation/settings.h"
#include "foundation/setting_ids.h"
#include "foundation/stream_file.h"
#include "store/abs_date.h"
#include "store/msg_scanner.h"
#include "store/time_zone.h"

bool OutBoxStoredForm::Read(BlkFile& file, DWORD head) {
  if (head == 0 || !file.IsValidBlock(head)) return false;
  IStreamFile reader(file, head);
  std::string bytes(reader.GetLength(), '\0');
  unsigned got = 0;
  while (got < bytes.size()) {
    const unsigned n = reader.Read(bytes.data() + got, static_cast<unsigned>(bytes.size() - got));
    // A read of nothing before the full length fails, which also keeps the loop from spinning.
    if (n == 0) return false;
    got += n;
  }
  std::istringstream in(bytes);
  MSGScanner scanner(&in);
  fields.Clear();
  scanner.ReadFields(fields);
  const std::streamoff start = in.tellg();
  // tellg gives -1 once the stream has failed, and the body is then empty.
  body = start < 0 ? std::string() : bytes.substr(static_cast<std::size_t>(start));
  bodyLength = body.size();
  return true;
}

std::string FormatOutBoxDate(std::int32_t gmtSeconds) {
  const TimeZone zone = GetIntParam(Setting::MessageGMTDates) ? TimeZone() : TimeZoneAtGmt(gmtSeconds);
  return FormatRfcDate(AbsDate(gmtSeconds, zone, kSecondPrecision));
}
