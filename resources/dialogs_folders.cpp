// The New Folder, Rename Folder, all-folders and Manage Folder Menus dialogs.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

// ES_AUTOHSCROLL lets a folder name run on past the 150 units that the field shows.
constexpr DWORD kNameEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Without LBS_SORT the rows keep the order they are added in. The Manage Folder Menus dialog adds
// the flag for its list of folders alone, so the menu list beside it keeps an order of its own.
constexpr DWORD kList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

}  // namespace

// An id has a meaning only within its dialog. Both New Folder forms, 20595 and 20702, have the
// typed name in 101, so the same code can read either; in Rename Folder 101 is the static with the
// old name and the typed one is in 102. Likewise 102 is a button in the copy dialog but the menu
// list in Manage Folder Menus. The form for inbound mail spells out its edit control through
// Control() to give it the starting text "Inbox"; ES_LEFT is zero and changes nothing. Help has
// the id 20 in all five.
KOLVI_DIALOG_TEMPLATES(folderDialogs,
    Dialog(20595, 0, 0, 226, 54).Caption("New Folder").Font(8, "MS Sans Serif").Controls({
        LText("&Folder Name:", -1, 8, 8, 150, 8),
        EditText(101, 8, 20, 150, 12, kNameEdit),
        DefPushButton("OK", IDOK, 168, 6, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 168, 22, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 168, 38, 50, 14, WS_TABSTOP),
    }),
    Dialog(20702, 0, 0, 226, 84).Caption("New Folder").Font(8, "MS Sans Serif").Controls({
        LText("To receive email, you must create a folder to receive inbound messages.  You can use the "
              "name \"Inbox\" or enter a different name.", -1, 8, 8, 150, 40),
        LText("&Folder Name:", -1, 8, 52, 150, 8),
        Control("Inbox", 101, "EDIT", ES_LEFT | kNameEdit, 8, 64, 150, 12),
        DefPushButton("OK", IDOK, 168, 6, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 168, 22, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 168, 38, 50, 14, WS_TABSTOP),
    }),
    Dialog(20682, 0, 0, 226, 72).Caption("Rename Folder").Font(8, "MS Sans Serif").Controls({
        LText("Old Name:", -1, 8, 8, 150, 8),
        LText("", 101, 8, 20, 150, 8),
        LText("&New Name:", -1, 8, 36, 150, 8),
        EditText(102, 8, 48, 150, 12, kNameEdit),
        DefPushButton("OK", IDOK, 168, 6, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 168, 22, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 168, 38, 50, 14, WS_TABSTOP),
    }),
    Dialog(20680, 0, 0, 226, 118).Caption("Copy Messages to Folder").Font(8, "MS Sans Serif").Controls({
        LText("&Folders:", -1, 8, 6, 150, 8),
        ListBox(101, 8, 16, 150, 96, kList),
        PushButton("&Manage Menu...", 102, 168, 98, 50, 14, WS_TABSTOP),
        DefPushButton("OK", IDOK, 168, 6, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 168, 22, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 168, 38, 50, 14, WS_TABSTOP),
    }),
    Dialog(20681, 0, 0, 290, 136).Caption("Manage Folder Menus").Font(8, "MS Sans Serif").Controls({
        LText("&Folders:", -1, 8, 6, 100, 8),
        ListBox(101, 8, 16, 100, 96, kList | LBS_SORT),
        PushButton("&Add >>", 103, 116, 40, 50, 14, WS_TABSTOP),
        PushButton("<< &Delete", 104, 116, 58, 50, 14, WS_TABSTOP),
        LText("&Menu:", -1, 174, 6, 100, 8),
        ListBox(102, 174, 16, 108, 96, kList),
        DefPushButton("OK", IDOK, 120, 116, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 176, 116, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 232, 116, 50, 14, WS_TABSTOP),
    }))
