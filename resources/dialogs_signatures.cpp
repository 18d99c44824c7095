// The Signatures dialog and its two name dialogs.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

// Provides a main dialog that edits named signatures, as text or as an existing file, and two
// small ones that ask for a name. List 101 has LBS_NOTIFY, so it reports selection changes to the
// dialog; 113 lacks it and has to be asked for its selection. Both lists sort themselves, so a row
// number says nothing about the order of adding. ES_WANTRETURN lets Enter start a new line in the
// text instead of pressing OK. Ids are local to a dialog: the name is typed into 101 when adding
// but 102 when renaming, where 101 is a label that shows any & literally.
KOLVI_DIALOG_TEMPLATES(signatureDialogs,
    Dialog(20598, 0, 0, 300, 200).Caption("Signatures").Font(8, "MS Sans Serif").Controls({
        LText("&Names:", 112, 6, 6, 80, 8),
        ListBox(101, 6, 16, 100, 70, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        PushButton("&Add", 102, 112, 16, 50, 14, WS_TABSTOP),
        PushButton("&Rename", 107, 112, 34, 50, 14, WS_TABSTOP),
        PushButton("&Delete", 103, 112, 52, 50, 14, WS_TABSTOP),
        LText("Default &Signature:", -1, 170, 6, 120, 8),
        ListBox(113, 170, 16, 124, 70, LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
        GroupBox("NAME", 104, 6, 90, 288, 86),
        LText("&Text:", 111, 12, 100, 200, 8),
        EditText(109, 12, 110, 276, 40, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP),
        LText("&Use Existing File:", 110, 12, 158, 64, 8),
        EditText(106, 78, 156, 150, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        PushButton("&Browse...", 108, 234, 155, 54, 14, WS_TABSTOP),
        DefPushButton("OK", IDOK, 126, 180, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 184, 180, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 242, 180, 50, 14, WS_TABSTOP),
    }),
    Dialog(20599, 0, 0, 200, 56).Caption("Add Signature").Font(8, "MS Sans Serif").Controls({
        LText("&Name:", -1, 6, 9, 30, 8),
        EditText(101, 40, 7, 154, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DefPushButton("OK", IDOK, 30, 36, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 88, 36, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 146, 36, 50, 14, WS_TABSTOP),
    }),
    Dialog(20600, 0, 0, 200, 70).Caption("Rename Signature").Font(8, "MS Sans Serif").Controls({
        LText("", 101, 6, 6, 188, 8, SS_NOPREFIX),
        LText("&New Name:", -1, 6, 23, 40, 8),
        EditText(102, 50, 21, 144, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DefPushButton("OK", IDOK, 30, 50, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 88, 50, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 146, 50, 50, 14, WS_TABSTOP),
    }))
