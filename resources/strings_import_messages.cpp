// Texts of Import Messages.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies progress, result and warning texts for an import. Texts 4950 and 4951 take the same two
// longs, messages before folders, so a finished and a cancelled run can be reported with the same
// arguments. Text 4952 has its zero written in and takes only the file name.
KOLVI_STRING_TABLE(importMessagesStrings,
  {4913, "Importing message %ld: %s"},
  {4915, "Creating folder: %s"},
  {4950, "%ld message(s) imported, %ld folder(s) created."},
  {4951, "Import cancelled: %ld message(s) imported, %ld folder(s) created."},
  {4952, "%s holds no mailbox separator line (\"From \" with an address and a date), so it holds no message."
         "\n\n0 messages imported."},
  {4953, "%ld message(s) named in an X-Folder field a folder name that cannot be used (empty, too long or with "
         "control characters); they were filed as if the field were missing."},
  {4954, "%ld message(s) were not imported: no folder takes them."})
