// The spelling dialog, the spelling options dialog and the Spelling page of Preferences.
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

// Builds the dialog that steps through doubtful words and two holders for one shared set of
// options: a popup with its own buttons and a child page without them. The options keep the same
// ids, 101 to 113, in both holders, so the same code can address either. The spelling dialog uses
// that range for quite different controls, so an id means nothing without its dialog.
constexpr DWORD kModelessStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Carried by the controls that take input; Tab passes over the labels and the group box.
constexpr DWORD kTab = WS_TABSTOP;

// The options and the custom dictionary editor, alike in the options dialog and the Preferences
// page.
std::vector<DialogItemTemplate> SpellOptionControls(const char* languageLabel) {
  // The set ends at x = 184 and y = 182 (group box 8 + 176 and 94 + 88), which leaves room for the
  // options dialog's buttons at x = 192 and fits both dialog heights, 190 and 188. Combo 110 is
  // CBS_SIMPLE, so its list stays open and its height of 62 is all in use. The label passed in
  // should keep L as its Alt key, which no other control here uses.
  return {
      LText(languageLabel, -1, 8, 8, 60, 8),
      ComboBox(108, 70, 6, 114, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | kTab),
      AutoCheckBox("Always &Suggest", 102, 8, 24, 110, 10, kTab),
      AutoCheckBox("Check for &Repeated words", 101, 8, 35, 110, 10, kTab),
      LText("Ignore:", -1, 8, 48, 50, 8),
      AutoCheckBox("Words in &UPPERCASE", 104, 16, 57, 100, 10, kTab),
      AutoCheckBox("Words with &Numbers", 103, 16, 68, 100, 10, kTab),
      AutoCheckBox("&Quoted lines", 105, 16, 79, 100, 10, kTab),
      PushButton("Reset &Ignore All...", 106, 120, 57, 64, 14, kTab),
      GroupBox("Custom Dictionary for <language>", 107, 8, 94, 176, 88),
      LText("&Edit:", 109, 16, 106, 30, 8),
      ComboBox(110, 16, 116, 110, 62, CBS_SIMPLE | CBS_SORT | WS_VSCROLL | kTab),
      PushButton("&Add", 111, 132, 116, 46, 14, kTab),
      PushButton("&Delete", 112, 132, 134, 46, 14, kTab),
      PushButton("&Clear", 113, 132, 152, 46, 14, kTab),
  };
}

}  // namespace

// Enter presses Ignore, the default button, so it leaves the word unchanged. Field 101 is
// read-only but still a tab stop, so its word can be selected and copied. List 103 has no LBS_SORT
// and keeps suggestions in the order they are added.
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
    Dialog(20629, 0, 0, 250, 190).Caption("Spell Checking Options").Font(8, "MS Sans Serif")
        .Controls(SpellOptionControls("&Language:"))
        .Controls({
            DefPushButton("OK", IDOK, 192, 6, 50, 14, kTab),
            PushButton("Cancel", IDCANCEL, 192, 24, 50, 14, kTab),
            PushButton("Help", 20, 192, 42, 50, 14, kTab),
        }),
    Dialog(20646, 0, 0, 250, 188).Style(WS_CHILD).Font(8, "MS Sans Serif").Controls(SpellOptionControls("Default &Language:")))
