// Messages as mailboxes and servers hand them over: the header read field by field, the body
// copied in every mode, and the mailbox separators found, on the same bytes.
#include <cstdint>
#include <sstream>
#include <string>

#include "foundation/date_time.h"
#include "fuzz/fuzz_home.h"
#include "store/msg_fields.h"
#include "store/msg_scanner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome::Get();
  const std::string text(AsText(data, size));
  for (int mode = MSGScanner::kCopyPlain; mode <= MSGScanner::kCopyStopAtSeparator; ++mode) {
    std::istringstream in(text);
    MSGScanner scanner(&in);
    MsgFields fields;
    scanner.ReadFields(fields);
    std::ostringstream header, body;
    fields.Write(header);
    scanner.CopyBodyPrefixed(body, mode, "> ", false);
  }
  std::istringstream in(text);
  MSGScanner scanner(&in);
  std::string name;
  for (int id = scanner.NextField(&name); id != 42 && id != 43; id = scanner.NextField(&name))
    scanner.GetFieldValue(id % 2 == 0);
  scanner.SkipBody(true);
  DateTime date;
  while (scanner.FindMailboxSeparator(&date)) {
    scanner.ReleaseLine();
    MsgFields fields;
    scanner.ReadFields(fields);
  }
  return 0;
}
