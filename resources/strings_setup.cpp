// Texts of the first-run setup.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kSetupStrings,
  {4609, "%s Setup"},
  {4615, "The next step in setting up %s is to go online and get a complete list of newsgroups available "
         "from your server.\r\n\r\n(This operation could take several minutes if your server carries many "
         "newsgroups, so be patient.)\r\n\r\nGo online now?"})
