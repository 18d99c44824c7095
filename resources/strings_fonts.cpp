// Status-bar hints of the font commands of the Options menu.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kFontCommandHints,
  {4404, "Selects the browser font"},
  {4405, "Selects the browser font for subject text"},
  {4406, "Selects the variable-pitch message body font"},
  {4407, "Selects the fixed-pitch message body font"})
