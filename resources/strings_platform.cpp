// Texts of the platform layer's framework.
#include "platform/framework/txowl.h"
#include "platform/win/windows.h"

KOLVI_STRING_TABLE(kPlatformStrings,
                   {IDS_INVALIDMODULE, "Invalid module specified for window"},
                   {IDS_UNHANDLEDXMSG, "Unhandled exception"})
