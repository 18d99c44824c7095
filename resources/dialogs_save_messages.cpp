// The Save Messages As dialog: the common file dialog with the separator and the header fields.
#include "platform/win/common_dialog_templates.h"

// Puts the message options under the standard controls of a file dialog, from y = 136 down. Radio
// buttons 105 to 107 and 101 to 103 form two independent choices, kept apart by WS_GROUP on 105
// and 101. Edit 109 sits on the row of 106, and 108 on that of 102, but both come after their
// radio buttons in the list, so those stay adjacent.
KOLVI_DIALOG_TEMPLATES(saveMessagesDialogTemplates,
    Dialog(20605, 36, 24, 264, 232).Caption("Save Messages As").Font(8, "Helv")
        .Controls(FileDialogControls())
        .Controls({
            AutoCheckBox("Append to &Existing file", 104, 6, 136, 120, 10, WS_TABSTOP),
            GroupBox("File Format", -1, 6, 148, 252, 44),
            AutoRadioButton("&Unix message file", 105, 12, 158, 120, 10, WS_GROUP | WS_TABSTOP),
            AutoRadioButton("&Precede each message with:", 106, 12, 168, 110, 10),
            AutoRadioButton("N&o separator between messages", 107, 12, 178, 140, 10),
            EditText(109, 124, 166, 128, 12, WS_TABSTOP | ES_AUTOHSCROLL),
            GroupBox("Header Fields to Include", -1, 6, 194, 252, 34),
            AutoRadioButton("No fields (&Body only)", 101, 12, 203, 100, 10, WS_GROUP | WS_TABSTOP),
            AutoRadioButton("&Selected fields:", 102, 12, 213, 70, 10),
            AutoRadioButton("&All fields", 103, 200, 203, 50, 10),
            EditText(108, 84, 212, 168, 12, WS_TABSTOP | ES_AUTOHSCROLL),
        }))
