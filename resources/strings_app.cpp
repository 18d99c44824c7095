// Texts of the application object and its program-wide commands.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kAppStrings,
  {4292, "Log"},
  {4740, "There are active online tasks.  Close %s?"},
  {4741, "There are no subscribed groups."},
  {4790, "Unable to access directory %s for writing."},
  {31900, "A fatal error has occurred."},
  {31901, "New Group"},
  {31902, "Use this dialog to create a new group."},
)
