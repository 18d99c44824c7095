// Texts of the message store's databases.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kStoreStrings,
  {4553, "[Unable to read message]\tUnknown\t\t"},
)
