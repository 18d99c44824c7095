// The Import Messages dialog: the common open dialog with the destination folders.
#include "platform/win/common_dialog_templates.h"
#include "platform/win/win_controls.h"

// The second Controls() call adds to the common dialog's controls, so the ids 101 to 105 must
// differ from theirs. The common part takes the upper 134 units and the folder box starts at 136,
// hence the height of 200. WS_GROUP on the combo ends the pair of radio buttons.
KOLVI_DIALOG_TEMPLATES(importMessagesDialogTemplates,
    Dialog(20706, 36, 24, 264, 200).Caption("Import Messages").Font(8, "Helv")
        .Controls(FileDialogControls())
        .Controls({
            GroupBox("Destination Folders", -1, 6, 136, 252, 60),
            AutoRadioButton("&File according to inbound message filters", 103, 12, 146, 200, 10,
                            WS_GROUP | WS_TABSTOP),
            AutoRadioButton("&Put all messages in folder:", 104, 12, 157, 104, 10),
            ComboBox(105, 118, 156, 134, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
            AutoCheckBox("&If a message contains an X-Folder field, put the message in that folder", 101, 12, 170,
                         242, 10, WS_TABSTOP),
            AutoCheckBox("&Automatically create folders", 102, 22, 181, 150, 10, WS_TABSTOP),
        }))
