// Texts of Save Messages As.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies the texts for saving messages to a file; 4722 and 4723 take the file name first, then
// the reason.
KOLVI_STRING_TABLE(saveMessagesStrings,
  {4721, "%.400s\nThis file already exists.\n\nReplace existing file?"},
  {4722, "Unable to create file %s (%s)."},
  {4723, "An error occurred writing file %s (%s).  Some of the messages(s) may not have been saved."},
  {4912, "Saving message %ld of %ld: %s"})
