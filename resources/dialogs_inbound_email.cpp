// The Inbound Email dialog, its pages, the mail filter editor and the inbox chooser.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

constexpr DWORD kFolderCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

}  // namespace

KOLVI_DIALOG_TEMPLATES(inboundEmailDialogs,
    Dialog(20703, 0, 0, 226, 84).Caption("Select Folder for Inbound Email").Font(8, "MS Sans Serif").Controls({
        LText("To receive email, you must designate a folder for inbound messages.  Select a folder below, "
              "or press New Folder.", -1, 8, 8, 150, 32),
        LText("&Folder:", -1, 8, 44, 150, 8),
        ComboBox(101, 8, 54, 150, 80, kFolderCombo),
        PushButton("&New Folder...", 102, 168, 62, 50, 14, WS_TABSTOP),
        DefPushButton("OK", IDOK, 168, 6, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 168, 22, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 168, 38, 50, 14, WS_TABSTOP),
    }))
