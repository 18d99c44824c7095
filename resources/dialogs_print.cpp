// The Page Setup dialog: the four margins, the printer font, the header fields and the page
// breaks of printed messages.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

// Lays out one fixed form in dialog units, so its sizes scale with the dialog font. Each margin
// label stands directly before its edit field in the list, because a label's Alt key moves the
// focus to the next control that can take it; a control put between them would steal the key. This
// style is shared by the four margin fields.
constexpr DWORD kMarginEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// WS_GROUP opens a new group, and the radio buttons after it without the flag belong to the same
// one: 108 to 110, then 105 to 107.
constexpr DWORD kFirstRadio = WS_GROUP | WS_TABSTOP;

}  // namespace

// OK carries the group flag too, though it is no radio button: it closes the page break group, so
// the arrow keys cycle through 105 to 107 and don't run on into the buttons.
KOLVI_DIALOG_TEMPLATES(printDialogs,
    Dialog(20606, 0, 0, 262, 156).Caption("Page Setup").Font(8, "MS Sans Serif").Controls({
        GroupBox("Margins (in inches)", -1, 6, 4, 190, 46),
        LText("&Left:", -1, 12, 18, 30, 8),
        EditText(101, 44, 16, 40, 12, kMarginEdit),
        LText("T&op:", -1, 104, 18, 36, 8),
        EditText(102, 142, 16, 40, 12, kMarginEdit),
        LText("&Right:", -1, 12, 34, 30, 8),
        EditText(103, 44, 32, 40, 12, kMarginEdit),
        LText("Botto&m:", -1, 104, 34, 36, 8),
        EditText(104, 142, 32, 40, 12, kMarginEdit),
        GroupBox("Header Fields to Include", -1, 6, 54, 190, 46),
        AutoRadioButton("No fields (&Body only)", 108, 12, 64, 170, 10, kFirstRadio),
        AutoRadioButton("Newsgroup, &Subject, author, and date", 109, 12, 75, 170, 10),
        AutoRadioButton("&All fields", 110, 12, 86, 170, 10),
        GroupBox("Page Breaks", -1, 6, 104, 190, 46),
        AutoRadioButton("&None", 105, 12, 114, 170, 10, kFirstRadio),
        AutoRadioButton("Bet&ween messages", 106, 12, 125, 170, 10),
        AutoRadioButton("Between &Threads", 107, 12, 136, 170, 10),
        DefPushButton("OK", IDOK, 204, 6, 50, 14, kFirstRadio),
        PushButton("Cancel", IDCANCEL, 204, 24, 50, 14, WS_TABSTOP),
        PushButton("&Font...", 111, 204, 42, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 204, 60, 50, 14, WS_TABSTOP),
    }))
