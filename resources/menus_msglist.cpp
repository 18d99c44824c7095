// The context menu of the message list.
#include <iterator>

#include "platform/win/menu_resources.h"

// Defines the message list's popup menu as a flat list in which the flags alone give the nesting.
// The first entry opens a submenu (MF_POPUP) and is also the last of the top level (MF_END), so
// what follows belongs to that submenu until Delete, whose MF_END closes it. An item added at the
// bottom must take MF_END over from Delete.
KOLVI_MENU_RESOURCE(kMessageContextMenu, 20578,
    {MF_POPUP | MF_END, 0, "Message"},
      {MF_STRING, 4325, "&View Selected Message\tEnter"},
      {MF_STRING, 4349, "&Get Selected Message Bodies"},
      {MF_STRING, 4350, "Mark for &Retrieval\tM"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4355, "&Follow-Up Usenet Message\tF"},
      {MF_STRING, 4356, "R&eply via Email\tR"},
      {MF_STRING, 4357, "For&ward via Email"},
      {MF_STRING, 4365, "&Cancel Usenet Message"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4366, "Mark Rea&d"},
      {MF_STRING, 4368, "Mark &Unread"},
      {MF_STRING, 4361, "W&atch Thread\tW"},
      {MF_STRING, 4362, "&Ignore Thread\tI"},
      {MF_STRING, 4364, "&Keep\tK"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4317, "&Save Binary Attachments\tCtrl+B"},
      {MF_STRING, 4318, "&Launch Binary Attachments\tCtrl+Shift+B"},
      {MF_STRING, 4315, "Save Messages &As..."},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4423, "Delete &Body"},
      {MF_END, 4363, "&Delete\tDel"})
