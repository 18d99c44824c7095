// The spelling dialog and the spelling options dialog.
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

constexpr DWORD kModelessStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kTab = WS_TABSTOP;

}  // namespace

KOLVI_DIALOG_TEMPLATES(spellingDialogs,
    Dialog(20627, 0, 0, 264, 132).Caption("Spelling").Style(kModelessStyle).Font(8, "MS Sans Serif").Controls({
        LText("Not in Dictionar&y:", 112, 8, 8, 70, 8),
        EditText(101, 80, 6, 112, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | kTab),
        LText("Change &To:", 113, 8, 24, 70, 8),
        EditText(102, 80, 22, 112, 12, ES_AUTOHSCROLL | WS_BORDER | kTab),
        LText("Suggestio&ns:", 114, 8, 40, 70, 8),
        ListBox(103, 80, 40, 112, 66, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | kTab),
        DefPushButton("&Ignore", 105, 200, 6, 56, 14, kTab),
        PushButton("I&gnore All", 106, 200, 22, 56, 14, kTab),
        PushButton("&Change", 107, 200, 40, 56, 14, kTab),
        PushButton("Change A&ll", 108, 200, 56, 56, 14, kTab),
        PushButton("&Add", 109, 200, 74, 56, 14, kTab),
        PushButton("&Suggest", 110, 200, 90, 56, 14, kTab),
        PushButton("&Options...", 111, 8, 112, 56, 14, kTab),
        PushButton("Cancel", IDCANCEL, 136, 112, 56, 14, kTab),
        PushButton("Help", 20, 200, 112, 56, 14, kTab),
    }),
    Dialog(20629, 0, 0, 250, 204).Caption("Spell Checking Options").Font(8, "MS Sans Serif").Controls({
        LText("&Language:", -1, 8, 8, 50, 8),
        ComboBox(108, 60, 6, 124, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | kTab),
        AutoCheckBox("Always &Suggest", 102, 8, 26, 110, 10, kTab),
        AutoCheckBox("Check for &Repeated words", 101, 8, 38, 110, 10, kTab),
        LText("Ignore:", -1, 8, 52, 50, 8),
        AutoCheckBox("Words in &UPPERCASE", 104, 16, 62, 100, 10, kTab),
        AutoCheckBox("Words with &Numbers", 103, 16, 74, 100, 10, kTab),
        AutoCheckBox("&Quoted lines", 105, 16, 86, 100, 10, kTab),
        PushButton("Reset &Ignore All...", 106, 120, 62, 64, 14, kTab),
        GroupBox("Custom Dictionary for <language>", 107, 8, 102, 176, 96),
        LText("&Edit:", 109, 16, 116, 30, 8),
        ComboBox(110, 16, 126, 110, 66, CBS_SIMPLE | CBS_SORT | WS_VSCROLL | kTab),
        PushButton("&Add", 111, 132, 126, 46, 14, kTab),
        PushButton("&Delete", 112, 132, 144, 46, 14, kTab),
        PushButton("&Clear", 113, 132, 162, 46, 14, kTab),
        DefPushButton("OK", IDOK, 192, 6, 50, 14, kTab),
        PushButton("Cancel", IDCANCEL, 192, 24, 50, 14, kTab),
        PushButton("Help", 20, 192, 42, 50, 14, kTab),
    }))
