// The Save Binary Attachment dialog, whose rows are the sections of one file.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

// The list has no LBS_SORT, so its rows stay in the order they are given, which Up and Down rely
// on. The label must stand right before the list: a static cannot take the focus, so its Alt+M
// goes to the next control.
KOLVI_DIALOG_TEMPLATES(attachmentDialogs,
    Dialog(20604, 0, 0, 342, 100).Caption("Save Binary Attachment").Font(8, "MS Sans Serif").Controls({
        LText("&Messages:  (If the messages are out of order, press Up and Down to rearrange them.)", -1, 8, 8, 265, 8),
        ListBox(101, 8, 18, 268, 48, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        PushButton("&Up", 102, 284, 22, 50, 14, WS_TABSTOP),
        PushButton("&Down", 103, 284, 46, 50, 14, WS_TABSTOP),
        DefPushButton("&Launch", 105, 55, 78, 50, 14, WS_TABSTOP),
        PushButton("&Save", 106, 115, 78, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 175, 78, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 235, 78, 50, 14, WS_TABSTOP),
    }))
