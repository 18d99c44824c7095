// Texts of the outbox window.
#include <iterator>

#include "platform/win/resource_registry.h"

// Supplies the outbox window's caption, its search texts and, from 4474 to 4477, its column
// titles.
KOLVI_STRING_TABLE(kOutBoxWinStrings,
  {4293, "Out Box"},
  {4463, "Find Message"},
  {4464, "No more messages contain \"%s\"."},
  {4474, "Status"},
  {4475, "Date"},
  {4476, "Subject"},
  {4477, "To"})
