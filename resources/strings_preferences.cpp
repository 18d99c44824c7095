// The tab titles of the Preferences dialog.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kPreferencesStrings,
  {4573, "User Profile"},
  {4574, "System Profile"},
  {4575, "Online Operation"},
  {4576, "Navigation"},
  {4577, "Display"},
  {4578, "Colors"},
  {4579, "Posting"},
  {4580, "Attachments"},
  {4581, "Confirmations"},
  {4582, "Spelling"},
)
