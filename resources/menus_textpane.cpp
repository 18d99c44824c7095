// The context menu of the message text pane.
#include <iterator>

#include "platform/win/menu_resources.h"

// Defines the text pane's popup menu, closed by the MF_END on Show All Headers. Ids such as 4325,
// 4350 and 4355 to 4357 also stand in kMessageContextMenu under other labels, so renumbering one
// here means renumbering it there. Text after \t only displays a key and binds nothing.
KOLVI_MENU_RESOURCE(kTextPaneContextMenu, 20579,
    {MF_POPUP | MF_END, 0, "Message"},
      {MF_STRING, 4325, "&View This Message\tEnter"},
      {MF_STRING, 4350, "&Mark for Retrieval\tM"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4355, "&Follow Up\tF"},
      {MF_STRING, 4356, "&Reply\tR"},
      {MF_STRING, 4357, "For&ward"},
      {MF_STRING, 4365, "Ca&ncel Usenet Message"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4361, "&Watch Thread\tW"},
      {MF_STRING, 4362, "&Ignore Thread\tI"},
      {MF_STRING, 4364, "&Keep\tK"},
      {MF_STRING, 4363, "&Delete\tDel"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 24323, "&Copy\tCtrl+C"},
      {MF_STRING, 4322, "Select &All\tCtrl+A"},
      {MF_STRING, 24351, "&Find...\tCtrl+F"},
      {MF_SEPARATOR, 0, ""},
      {MF_STRING, 4333, "Word Wra&p"},
      {MF_STRING, 4334, "Fi&xed Pitch Font"},
      {MF_END, 4335, "Show All &Headers\tCtrl+H"})
