// Texts of the splash screen and the About box.
#include <iterator>

#include "platform/win/resource_registry.h"

KOLVI_STRING_TABLE(kTipsStrings,
                   {4525, "Version %s"},
                   {4526, "Version %s.%s"},
                   {4527, "Copyright (c) Tamsi. All rights reserved."},
                   {4528, "A news reader and e-mail client"})
