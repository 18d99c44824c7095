// Texts of the text editor control: searching, WWW addresses, inserted files.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kEditorStrings,
  {4461, "Find"},
  {4462, "Unable to find \"%s\"."},
  {4714, "The URL Pattern \"%.400s\" is invalid."},
  {4715, "Unable to find a URL."},
  {4772, "Unable to open file %s."})
