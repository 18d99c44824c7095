// Texts of printing and its page setup.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(printStrings,
  {4751, "Margin value is not in the range 0.00 to 100.00"},
  {4752, "Page %d"})
