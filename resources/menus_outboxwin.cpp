// The outbox window's menu, merged into the main frame's container group while the window is
// active, its context menu and its keys.
#include <iterator>

#include "platform/win/menu_resources.h"

KOLVI_MENU_RESOURCE(kOutBoxMenu, 20574,
    {MF_SEPARATOR, 0, ""},
    {MF_SEPARATOR, 0, ""},
    {MF_POPUP | MF_END, 0, "Out&box"},
      {MF_STRING, 4409, "&Open Message\tEnter"},
      {MF_END, 4410, "&Delete Selected Messages\tDel"})

KOLVI_MENU_RESOURCE(kOutBoxContextMenu, 20583,
    {MF_POPUP | MF_END, 0, "Outbox"},
      {MF_STRING, 4409, "&Open Message\tEnter"},
      {MF_END, 4410, "&Delete Selected Messages\tDel"})

KOLVI_ACCELERATOR_RESOURCE(kOutBoxKeys, 20587,
    {FVIRTKEY, VK_DELETE, 4410},
    {FVIRTKEY | FCONTROL, 'F', 24351},
    {FVIRTKEY | FCONTROL, 'G', 24353},
    {FVIRTKEY | FCONTROL, 'P', 24337},
    {FVIRTKEY | FCONTROL, 'A', 4322})
