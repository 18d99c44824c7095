// Texts of the message text buffer, the group properties and the signatures.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies texts for long messages, purge and compaction questions, the clipboard and file errors.
// Text 4710 asks about purging and compacting together, 4711 and 4712 about one of them. Texts
// 4774 to 4777 name the separate clipboard steps, so the user learns which one failed. Texts 4787
// to 4789 take the file name, then the reason.
KOLVI_STRING_TABLE(kTextsStrings,
  {4563, "\r\n[Sorry!\r\n This version of Kolvi cannot display messages longer than %s.\r\n We will remove this "
         "restriction in a later version.\r\n In the meantime, you can view the entire message by\r\n printing it or "
         "by saving it as a file.]\r\n"},
  {4710, "Purge all groups and compact all databases now?"},
  {4711, "Purge all groups now?"},
  {4712, "Compact all databases now?"},
  {4739, "Sorry!  The text to be inserted is too long to fit in the edit window.  Kolvi will insert as much of the "
         "text as possible."},
  {4774, "Unable to allocate clipboard memory."},
  {4775, "Unable to open the clipboard."},
  {4776, "Unable to empty the clipboard."},
  {4777, "Unable to save data to the clipboard."},
  {4778, "An error occurred reading the file."},
  {4787, "Unable to write default property file %s (%s)."},
  {4788, "Unable to write signature body file %s (%s)."},
  {4789, "Unable to write signature file %s (%s)."},
)
