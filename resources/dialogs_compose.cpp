// The news and mail forms of the compose window, and the file dialog that picks an attachment.
// The field widths are placeholders: the window stretches the fields to its own width.
#include "platform/win/common_dialog_templates.h"
#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

// WS_CHILD makes a form a part of its parent window instead of a window of its own, and WS_VISIBLE
// shows it as soon as it is created.
constexpr DWORD kFormStyle = WS_CHILD | WS_VISIBLE;
// Without ES_AUTOHSCROLL a single-line field stops taking characters once its visible width is
// full.
constexpr DWORD kField = ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER;
// LBS_USETABSTOPS turns tab characters in a row into columns. LBS_SORT places a row by its text,
// so the order of adding says nothing about a row's index.
constexpr DWORD kFieldList = LBS_SORT | LBS_USETABSTOPS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// CBS_DROPDOWN keeps an edit field above the list, so an address can be typed as well as picked.
constexpr DWORD kEmailToCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
// Unlike the address combo this one has no edit field, so only an entry of the list can be chosen.
constexpr DWORD kSignatureCombo = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;

}  // namespace

// The news form 20596 and the mail form 20597 give a control they share the same id, such as 101
// for the subject and 123 for Send Now, so the same code can reach it in both; keep them in step.
// Only the address fields differ: 103 and 117 for news, 115 for mail. With one address row fewer,
// the mail form has everything below the subject 14 units higher, as the Attachment button at y 33
// instead of 47. A combo's height includes its dropped-down list.
KOLVI_DIALOG_TEMPLATES(composeDialogs,
    Dialog(20596, 0, 0, 356, 162).Style(kFormStyle).Font(8, "MS Sans Serif").Controls({
        LText("Newsg&roups:", 104, 6, 8, 41, 8),
        EditText(103, 60, 6, 16, 12, kField),
        LText("Su&bject:", 102, 6, 22, 45, 8),
        EditText(101, 60, 20, 16, 12, kField),
        LText("Email &To:", 118, 6, 36, 40, 8),
        ComboBox(117, 60, 34, 49, 33, kEmailToCombo),
        PushButton("Atta&chment...", 136, 6, 47, 50, 14, WS_TABSTOP),
        EditText(135, 60, 48, 16, 12, kField),
        LText("F&ields:", 140, 6, 64, 31, 8),
        ListBox(139, 60, 63, 49, 40, kFieldList),
        LText("Val&ue for Organization:", 142, 6, 108, 76, 8),
        EditText(141, 84, 106, 16, 12, kField),
        AutoCheckBox("Use &Default", 143, 108, 106, 50, 12, WS_TABSTOP),
        LText("Si&gnature:", 122, 6, 122, 44, 8),
        ComboBox(121, 60, 120, 112, 54, kSignatureCombo),
        DefPushButton("&Send Now", 123, 6, 136, 50, 14, WS_TABSTOP),
        PushButton("Send &Later", 124, 62, 136, 50, 14, WS_TABSTOP),
        PushButton("Sa&ve", 125, 118, 136, 50, 14, WS_TABSTOP),
        PushButton("&All Fields >>", 126, 174, 136, 50, 14, WS_TABSTOP),
        PushButton("Cancel", 127, 230, 136, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 286, 136, 50, 14, WS_TABSTOP),
        LText("Te&xt:", 134, 6, 154, 27, 8),
        LText("<< &All Fields", 131, 230, 66, 6, 30).Not(WS_VISIBLE),
        LText("&All Fields >>", 132, 341, 136, 6, 30).Not(WS_VISIBLE),
        LText("Height of comboboxes", 133, 130, 59, 80, 30).Not(WS_VISIBLE),
    }),
    Dialog(20597, 0, 0, 353, 148).Style(kFormStyle).Font(8, "MS Sans Serif").Controls({
        LText("&To:", 116, 6, 8, 31, 8),
        EditText(115, 60, 6, 16, 12, kField),
        LText("Su&bject:", 102, 6, 22, 32, 8),
        EditText(101, 60, 20, 16, 12, kField),
        PushButton("Atta&chment...", 136, 6, 33, 50, 14, WS_TABSTOP),
        EditText(135, 60, 34, 16, 12, kField),
        LText("F&ields:", 140, 6, 50, 31, 8),
        ListBox(139, 60, 49, 49, 40, kFieldList),
        LText("Val&ue for Organization:", 142, 6, 94, 76, 8),
        EditText(141, 84, 92, 16, 12, kField),
        AutoCheckBox("Use &Default", 143, 108, 92, 52, 12, WS_TABSTOP),
        LText("Si&gnature:", 122, 6, 108, 33, 8),
        ComboBox(121, 60, 106, 112, 55, kSignatureCombo),
        DefPushButton("&Send Now", 123, 6, 122, 50, 14, WS_TABSTOP),
        PushButton("Send &Later", 124, 62, 122, 50, 14, WS_TABSTOP),
        PushButton("Sa&ve", 125, 118, 122, 50, 14, WS_TABSTOP),
        PushButton("&All Fields >>", 126, 174, 122, 50, 14, WS_TABSTOP),
        PushButton("Cancel", 127, 230, 122, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 286, 122, 50, 14, WS_TABSTOP),
        LText("Te&xt:", 134, 6, 140, 27, 8),
        LText("<< &All Fields", 131, 230, 52, 6, 30).Not(WS_VISIBLE),
        LText("&All Fields >>", 132, 340, 122, 6, 30).Not(WS_VISIBLE),
        LText("Height of comboboxes", 133, 145, 60, 80, 30).Not(WS_VISIBLE),
    }),
    Dialog(4437, 36, 24, 264, 134).Caption("Attach Binary File").Font(8, "MS Sans Serif")
        .Controls(FileDialogControls()))
