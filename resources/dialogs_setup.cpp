// The first-run setup dialog and the two dialogs of its import from another program.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

// Defines a form for the user's servers, identity and time zone, and two smaller dialogs for
// taking such data from another program: one picks the program, the next asks for its directory.
// Texts with %s or <x> are patterns rather than final wording; the controls that hold them have
// ids of their own instead of -1, so they can be addressed one by one. This style is shared by the
// text fields.
constexpr DWORD kField = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// The user can pick from such a list but not type into it. The height given to a combo box
// includes its dropped list: 106 starts at y = 158 with height 120 and so reaches 278, past the
// dialog's 236, without being cut off.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// Equal to Windows' IDI_APPLICATION, which is defined as a resource name pointer and so can't
// serve as an int constant.
constexpr int kApplicationIcon = 32512;

}  // namespace

// The spell check label 110 and list 111 start both hidden and disabled, so code that offers them
// must show and enable both. List 111 is sorted, while the time zones in 106 keep the order in
// which they are added. The exit button has IDCANCEL, so Esc acts as exit. In 20612, WS_GROUP on
// check box 105 ends the radio group 101 to 104.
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
    }),
    Dialog(20612, 0, 0, 214, 96).Caption("Use Information From Another Program").Font(8, "MS Sans Serif").Controls({
        GroupBox("Program", -1, 6, 6, 140, 66),
        AutoRadioButton("&Netscape", 101, 12, 18, 128, 10, WS_GROUP | WS_TABSTOP),
        AutoRadioButton("News &Xpress", 102, 12, 31, 128, 10),
        AutoRadioButton("&Trumpet News", 103, 12, 44, 128, 10),
        AutoRadioButton("&WinVN", 104, 12, 57, 128, 10),
        AutoCheckBox("&Copy program's list of newsgroups", 105, 6, 78, 140, 10, WS_GROUP | WS_TABSTOP),
        DefPushButton("OK", IDOK, 156, 8, 50, 14, WS_TABSTOP | WS_GROUP),
        PushButton("Cancel", IDCANCEL, 156, 26, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 156, 44, 50, 14, WS_TABSTOP),
    }),
    Dialog(20613, 0, 0, 240, 66).Caption("Use Information From <x>").Font(8, "MS Sans Serif").Controls({
        LText("&Enter the name of the directory where <x> is stored:", 101, 6, 8, 228, 10),
        EditText(102, 6, 22, 228, 12, kField),
        DefPushButton("OK", IDOK, 40, 44, 50, 14, WS_TABSTOP | WS_GROUP),
        PushButton("Cancel", IDCANCEL, 95, 44, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 150, 44, 50, 14, WS_TABSTOP),
    }))
