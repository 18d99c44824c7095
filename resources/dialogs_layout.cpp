// The Window Layout dialog: its two picture strips are placed over the hidden frames 102 and
// 104, and the dialog grows round them.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

KOLVI_DIALOG_TEMPLATES(layoutDialogs,
    Dialog(20601, 0, 0, 150, 96).Caption("Window Layout").Font(8, "MS Sans Serif").Controls({
        LText("&Layout of Panes:", 101, 8, 6, 120, 8),
        Control("", 102, "STATIC", SS_BLACKFRAME, 8, 16, 134, 20).Not(WS_VISIBLE),
        LText("&Contents of Panes:", 103, 8, 42, 120, 8),
        Control("", 104, "STATIC", SS_BLACKFRAME, 8, 52, 134, 20).Not(WS_VISIBLE),
        DefPushButton("OK", IDOK, 8, 78, 40, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 55, 78, 40, 14, WS_TABSTOP),
        PushButton("Help", 20, 102, 78, 40, 14, WS_TABSTOP),
    }))
