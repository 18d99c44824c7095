// The first-run setup dialog.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

constexpr DWORD kField = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr int kApplicationIcon = 32512;

}  // namespace

KOLVI_DIALOG_TEMPLATES(setupDialogs,
    Dialog(20611, 0, 0, 280, 236).Caption("%s Setup").Font(8, "MS Sans Serif").Controls({
        Icon(kApplicationIcon, -1, 8, 8),
        LText("Welcome to Tamsi %s", 108, 36, 8, 236, 10),
        LText("Before you can start using %s, you need to supply the following information.", 109, 36, 20, 236, 18),
        LText("If you are using Netscape, News Xpress, Trumpet News, or WinVN, press this button to get the "
              "information directly from the other program:", -1, 8, 42, 264, 18),
        PushButton("&Use Information From Another Program...", 101, 60, 62, 160, 14, WS_TABSTOP),
        LText("&News (NNTP) Server:", -1, 8, 88, 90, 8),
        EditText(102, 100, 86, 172, 12, kField),
        LText("&Mail (SMTP) Server:", -1, 8, 106, 90, 8),
        EditText(103, 100, 104, 172, 12, kField),
        LText("&Email Address:", -1, 8, 124, 90, 8),
        EditText(104, 100, 122, 172, 12, kField),
        LText("&Full Name (optional):", -1, 8, 142, 90, 8),
        EditText(105, 100, 140, 172, 12, kField),
        LText("&Time Zone:", -1, 8, 160, 90, 8),
        ComboBox(106, 100, 158, 172, 120, kList),
        AutoCheckBox("&Automatically adjust for Daylight Savings Time", 107, 100, 174, 172, 10, WS_TABSTOP),
        LText("&Spell Check Language:", 110, 8, 192, 90, 8, WS_DISABLED).Not(WS_VISIBLE),
        ComboBox(111, 100, 190, 172, 120, kList | CBS_SORT | WS_DISABLED).Not(WS_VISIBLE),
        DefPushButton("OK", IDOK, 48, 214, 60, 14, WS_TABSTOP | WS_GROUP),
        PushButton("E&xit %s", IDCANCEL, 112, 214, 60, 14, WS_TABSTOP),
        PushButton("Help", 20, 176, 214, 60, 14, WS_TABSTOP),
    }))
