// The Inbound Email dialog, its pages, the mail filter editor and the inbox chooser.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

// A list without an edit field: a folder that does not exist yet cannot be typed, which is why a
// New Folder button stands beside each choice of folder.
constexpr DWORD kFolderCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Serves names and numbers alike, so the fields for minutes, kilobytes and lines take any
// character, and what was typed has to be checked when it is read.
constexpr DWORD kField = ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER;
constexpr DWORD kBox = WS_TABSTOP;
// Opens a set of radio buttons. The set runs on to the next control with WS_GROUP, so where it
// ends depends on what follows in the list.
constexpr DWORD kFirstRadio = WS_GROUP | WS_TABSTOP;

// Gives the empty frame, and the caller adds the controls. All three pages are 280 by 188, which
// leaves 40 units for the tabs above the buttons at y 228 of the Inbound Email dialog.
DialogTemplate Page(int id) { return Dialog(id, 0, 0, 280, 188).Style(WS_CHILD).Font(8, "MS Sans Serif"); }

// Both editors are 250 wide, so their button columns stand at the same x of 192. Only the height
// differs: 112 with the search fields and 64 for the filter that takes what no other one matches.
DialogTemplate FilterEditor(int id, int height) {
  return Dialog(id, 0, 0, 250, height).Caption("x").Font(8, "MS Sans Serif");
}

}  // namespace

// The pages number their controls separately: 101 is a radio button on 4890, a check box on 4891
// and the filter list on 4878, so an id must be looked up in its own page. On 4891 the buttons 116
// to 118 are one set, ended by WS_GROUP on the box after them. The filter list is unsorted because
// Up and Down set its order, and its horizontal bar appears only once a scroll width is set. The
// editors share 102 for the folder and 106 for New Folder, but 20701 has no 101, 103, 104 or 105.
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
    }),
    Dialog(20699, 0, 0, 290, 248).Caption("Inbound Email").Font(8, "MS Sans Serif").Controls({
        DefPushButton("OK", IDOK, 122, 228, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 178, 228, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 234, 228, 50, 14, WS_TABSTOP),
    }),
    Page(4890).Controls({
        AutoRadioButton("Receive email with &SMTP", 101, 8, 8, 200, 10, kFirstRadio),
        AutoRadioButton("Receive email with &POP", 102, 8, 40, 200, 10),
        // After both buttons: a static starts a new group, and clicking one button must clear the other.
        LText("Kolvi's SMTP server accepts mail only from this machine (127.0.0.1): mail programs on other "
              "machines cannot deliver to it.", -1, 20, 20, 250, 16),
        LText("P&OP Server:", 104, 20, 56, 60, 8),
        EditText(103, 84, 54, 186, 12, kField | WS_GROUP),
        LText("&Account:", 106, 20, 72, 60, 8),
        EditText(105, 84, 70, 120, 12, kField),
        AutoCheckBox("&Remember password between sessions", 109, 20, 88, 200, 10, kBox),
        LText("Pass&word:", 108, 32, 104, 48, 8),
        EditText(107, 84, 102, 120, 12, kField | ES_PASSWORD),
        LText("A remembered password is kept in the settings file \"kolvi.ini\", scrambled but not encrypted.", -1,
              32, 118, 238, 16),
        AutoCheckBox("&Load winsock on startup", 110, 8, 142, 200, 10, kBox),
    }),
    Page(4891).Controls({
        GroupBox("Receiving Email with POP", 111, 8, 2, 264, 110),
        AutoCheckBox("&Automatically check for email every", 113, 16, 14, 140, 10, kBox),
        EditText(114, 158, 12, 30, 12, kField),
        LText("minutes", 115, 192, 14, 60, 8),
        AutoRadioButton("&Check only when online", 116, 28, 28, 200, 10, kFirstRadio),
        AutoRadioButton("&Unload winsock (hang up) between checks", 117, 28, 40, 200, 10),
        AutoRadioButton("Lea&ve winsock loaded between checks", 118, 28, 52, 200, 10),
        AutoCheckBox("&Leave messages on server", 101, 16, 66, 200, 10, kBox | WS_GROUP),
        AutoCheckBox("&Skip messages longer than", 102, 16, 80, 110, 10, kBox),
        EditText(103, 128, 78, 36, 12, kField),
        LText("kilobytes", 104, 168, 80, 60, 8),
        LText("&Maximum lines to sample:", 106, 28, 96, 96, 8),
        EditText(105, 128, 94, 36, 12, kField),
        GroupBox("When New Email Arrives", -1, 8, 116, 264, 66),
        AutoCheckBox("&Display message box", 110, 16, 128, 200, 10, kBox),
        AutoCheckBox("&Play sound", 107, 16, 142, 200, 10, kBox),
        LText("&WAV file:", 112, 28, 160, 40, 8),
        EditText(108, 70, 158, 140, 12, kField),
        PushButton("&Browse...", 109, 214, 157, 50, 14, WS_TABSTOP),
    }),
    Page(4878).Controls({
        LText("&Filters:", -1, 8, 8, 200, 8),
        ListBox(101, 8, 18, 206, 160, LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP),
        PushButton("&Add...", 104, 222, 18, 50, 14, WS_TABSTOP),
        PushButton("&Edit...", 105, 222, 36, 50, 14, WS_TABSTOP),
        PushButton("&Delete", 106, 222, 54, 50, 14, WS_TABSTOP),
        PushButton("&Up", 102, 222, 80, 50, 14, WS_TABSTOP),
        PushButton("Do&wn", 103, 222, 98, 50, 14, WS_TABSTOP),
    }),
    FilterEditor(20700, 112).Controls({
        LText("&Field to Search:", -1, 8, 8, 100, 8),
        ComboBox(103, 8, 18, 120, 90, kFolderCombo | CBS_SORT),
        LText("&Search For:", -1, 8, 36, 100, 8),
        EditText(101, 8, 46, 176, 12, kField),
        AutoCheckBox("&Case sensitive", 104, 8, 62, 80, 10, kBox),
        AutoCheckBox("&Exact match", 105, 96, 62, 80, 10, kBox),
        LText("&Put in Folder:", -1, 8, 78, 100, 8),
        ComboBox(102, 8, 88, 176, 80, kFolderCombo),
        DefPushButton("OK", IDOK, 192, 6, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 192, 22, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 192, 38, 50, 14, WS_TABSTOP),
        PushButton("&New Folder...", 106, 192, 87, 50, 14, WS_TABSTOP),
    }),
    FilterEditor(20701, 64).Controls({
        LText("&Put all messages that match no other filters in folder:", -1, 8, 8, 176, 16),
        ComboBox(102, 8, 28, 176, 80, kFolderCombo),
        DefPushButton("OK", IDOK, 192, 6, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 192, 22, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 192, 38, 50, 14, WS_TABSTOP),
        PushButton("&New Folder...", 106, 192, 27, 50, 14, WS_TABSTOP),
    }))
