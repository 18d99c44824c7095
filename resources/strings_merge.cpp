// Texts of the article database operations, maintenance, merging and copying.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kMergeStrings,
  {4554, "\r\n[Sorry.  This message's body is no longer available.]\r\n"},
  {4583, "\r\n\r\n[Saved as file: %s]\r\n"},
)
