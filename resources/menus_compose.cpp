// The compose window's Message menu, the body editor's popup menu and the window's keys.
#include <iterator>

#include "platform/win/menu_resources.h"
#include "platform/win/win_input.h"

// Merged into the main menu's container group while a compose window is active.
KOLVI_MENU_RESOURCE(composeMenu, 20575,
    {MF_SEPARATOR, 0, ""},
    {MF_SEPARATOR, 0, ""},
    {MF_POPUP | MF_END, 0, "&Message"},
      {MF_STRING, 4333, "&Word Wrap"},
      {MF_STRING, 4334, "&Fixed Pitch Font"},
      {MF_END, 4408, "&Spelling...\tF7"})

KOLVI_MENU_RESOURCE(composeEditPopup, 20582,
    {MF_POPUP | MF_END, 0, "Edit"},
      {MF_STRING, 24322, "Cu&t"},
      {MF_STRING, 24323, "&Copy"},
      {MF_STRING, 24324, "&Paste"},
      {MF_STRING, 4857, "Paste as &Quote\tCtrl+Q"},
      {MF_STRING, 24325, "&Delete"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4322, "Select &All"},
      {MF_STRING, 4314, "Insert Te&xt File..."},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 24351, "&Find..."},
      {MF_STRING, 24353, "Find &Next"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4324, "Apply &ROT13"},
      {MF_STRING, 4411, "Copy WWW &URL"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4333, "&Word Wrap"},
      {MF_STRING, 4334, "F&ixed Pitch Font"},
      {MF_END, 4408, "&Spelling..."})

KOLVI_ACCELERATOR_RESOURCE(composeKeys, 20588,
    ACCEL{FVIRTKEY, VK_F1, 4429},
    ACCEL{FVIRTKEY | FSHIFT, VK_F4, 24362},
    ACCEL{FVIRTKEY | FSHIFT, VK_F5, 24361},
    ACCEL{FVIRTKEY, VK_F7, 4408},
    ACCEL{FVIRTKEY | FCONTROL, 'E', 4881},
    ACCEL{FVIRTKEY | FCONTROL, 'O', 4391})
