// The context menu of the group and folder list.
#include <iterator>

#include "platform/win/menu_resources.h"

// Describes a nested menu as a flat list: entries after an MF_POPUP line belong to it until one
// with MF_END closes that level. Size (4428) thus ends Sort By, and the separator after it is back
// in the outer menu, which Properties closes. An entry added at the end of a level must take over
// MF_END. Text after \t only displays a key; it binds nothing.
KOLVI_MENU_RESOURCE(kGroupContextMenu, 20576,
    {MF_POPUP | MF_END, 0, "Group"},
      {MF_STRING, 4325, "&View Selected Group\tEnter"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4377, "Get &New Headers in Selected Groups"},
      {MF_STRING, 4379, "&Catch Up With Selected Groups"},
      {MF_STRING, 4380, "Sa&mple Headers From Selected Groups"},
      {MF_STRING, 4381, "Get A&ll Headers in Selected Groups"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4313, "&Subscribe\tCtrl+S"},
      {MF_STRING, 4367, "&Mark Selected Read"},
      {MF_STRING, 4369, "Mark All &Unread"},
      {MF_POPUP, 0, "S&ort By"},
        {MF_STRING, 4424, "&Thread"},
        {MF_STRING, 4425, "&Subject"},
        {MF_STRING, 4426, "&Author"},
        {MF_STRING, 4427, "&Date"},
        {MF_END, 4428, "Si&ze"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4861, "&Rename Folder..."},
      {MF_STRING, 4420, "&Purge Selected Groups"},
      {MF_STRING, 4310, "&Delete"},
      {MF_SEPARATOR, 0, ""},
      {MF_END, 4395, "P&roperties...\tAlt+Enter"})
