// Texts of the settings table, the INI file, the shared timer and the database files.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kSettingsStrings,
  {4260, "Unable to write INI file \"%s\"."},
  {4291, "No Windows timers available"},
  {4782, "Unable to initialize INI file %s."},
  {4783, "The home directory %s does not exist."},
  {4784, "The shared directory %s does not exist."},
  {4785, "Param %s %s is not an int."},
  {4786, "Param %s %s is not a string."},
  {4791, "Unable to write database file %s (%s)."},
)
