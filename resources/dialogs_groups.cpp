// The Refresh Groups List dialog and the question shown when an empty newsgroup is opened.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

// WS_GROUP on OK ends the set of three radio buttons; without it the arrow keys would run on from
// them into the push buttons. The text of the sample button is a format, and its %u has to be
// replaced by the number of headers before the user sees it. That button is the default, so Enter
// asks for the sample.
KOLVI_DIALOG_TEMPLATES(groupDialogs,
    Dialog(20603, 0, 0, 236, 72).Caption("Refresh Groups List").Font(8, "MS Sans Serif").Controls({
        GroupBox("What to Do With Extinct Groups", -1, 6, 6, 164, 60),
        AutoRadioButton("&Keep all extinct groups", 101, 12, 20, 154, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("Delete extinct groups that are &Empty", 102, 12, 34, 154, 10),
        AutoRadioButton("Delete &All extinct groups", 103, 12, 48, 154, 10),
        DefPushButton("OK", IDOK, 178, 8, 50, 14, WS_TABSTOP | WS_GROUP),
        PushButton("Cancel", IDCANCEL, 178, 26, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 178, 44, 50, 14, WS_TABSTOP),
    }),
    Dialog(20610, 0, 0, 150, 88).Caption("View Empty Group").Font(8, "MS Sans Serif").Controls({
        DefPushButton("&Sample %u Message Headers", 101, 10, 8, 130, 14, WS_TABSTOP),
        PushButton("Get &All Message Headers", 102, 10, 26, 130, 14, WS_TABSTOP),
        PushButton("Su&bscribe to Group", 103, 10, 44, 130, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 10, 66, 62, 14, WS_TABSTOP),
        PushButton("Help", 20, 78, 66, 62, 14, WS_TABSTOP),
    }))
