// Texts of header intake.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kIntakeStrings,
  {4773, "There are too many messages to retrieve."},
)
