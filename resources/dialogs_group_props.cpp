// The group properties dialogs (defaults and selected groups: only their buttons, the tab
// control takes the rest) and their pages. Each page has a defaults form and a selected-groups
// form, which puts the "&Override default settings" box (or a note) on top and indents the rest.
#include <string>
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"

namespace {

constexpr DWORD kField = ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER;
constexpr DWORD kBox = WS_TABSTOP;
// WS_GROUP goes on the first button of a set only. The buttons after it leave it off, so the arrow
// keys move among them and choosing one clears the others.
constexpr DWORD kFirstRadio = WS_GROUP | WS_TABSTOP;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
// The shift to the right sets the page's controls off from the top line.
constexpr int kIndentX = 8;
// The override box takes y 6 to 16, so even a control at y 2 of the defaults form, as the first
// group box of the purge page, lands clear of it at y 24.
constexpr int kIndentY = 22;

using Items = std::vector<DialogItemTemplate>;

// A page is a child window 280 units wide, which fits into the properties dialogs of 290; only the
// height differs between the two forms. WS_VISIBLE is not asked for, unlike in the compose forms.
DialogTemplate Page(int id, int height, const Items& items) {
  return Dialog(id, 0, 0, 280, height).Style(WS_CHILD).Font(8, "MS Sans Serif").Controls(items);
}

// The selected-groups form: the top line, then the defaults form's controls indented, then the
// controls only this form has (given in the indented coordinates).
DialogTemplate SelectedPage(int id, DialogItemTemplate top, const Items& items, const Items& extra = {}) {
  // The top line goes in first so that it also comes first in the tab order.
  Items all{top};
  // Each item is copied before it is moved, so the shared list keeps its coordinates for the
  // defaults page.
  for (DialogItemTemplate item : items) {
    // For example, the "New message headers" box goes from 16, 22 to 24, 44.
    item.x += kIndentX;
    item.y += kIndentY;
    all.push_back(item);
  }
  // These are not moved again. The field for the highest message stays at y 162, below the sample
  // field, which ends at 120 + 22 + 12 = 154 after its shift.
  all.insert(all.end(), extra.begin(), extra.end());
  // The defaults pages are 170 high; the 24 units more cover the shift of 22, so whatever fits
  // there fits here too.
  return Page(id, 194, all);
}

// The box has the same id on every page that carries it, so the lists of page controls must leave
// 101 free.
DialogItemTemplate OverrideBox() { return AutoCheckBox("&Override default settings", 101, 8, 6, 200, 10, kBox); }
// Takes the place of the override box on the page whose settings cannot differ by group, so there
// is no state to read and the id is -1.
DialogItemTemplate AllGroupsNote() { return LText("These settings apply to all groups.", -1, 8, 7, 260, 8); }

// The same items with one control's text replaced.
// The items with one control's text replaced; a longer text wraps onto a second line.
Items Retitled(Items items, int id, const char* text) {
  // The list came in by value, so kPurge keeps its short text for the defaults page. If no item
  // has the id, the list goes back unchanged and nothing reports it.
  for (DialogItemTemplate& item : items)
    if (item.id == id) {
      item.text = text;
      // Room for the second line: box 237 grows from 10 to 20 units and, after the shift, takes y
      // 166 to 186 of the 194.
      item.cy *= 2;
      // This style bit is meant for buttons and check boxes; in a static or an edit control the
      // same bit means something else, so the id has to be that of a button.
      item.style |= BS_MULTILINE;
    }
  return items;
}

// The heading has an id of its own, so it can be reached like the two boxes below it.
const Items kMarkRead = {
    LText("Mark all messages read before retrieving:", 102, 8, 8, 260, 8),
    AutoCheckBox("&New message headers", 103, 16, 22, 200, 10, kBox),
    AutoCheckBox("&Marked message bodies", 104, 16, 36, 200, 10, kBox),
};

// Each row runs label, combo, number and "days" with four ids in sequence: 216 to 219, 220 to 223,
// 225 to 228 and 229 to 232, with 224 taken by the group box between them. The labels have ids
// too, so a whole row can be changed together.
const Items kPurge = {
    GroupBox("Configure Kolvi's Hard Disk Usage", 210, 8, 2, 256, 30),
    PushButton("Mi&nimal", 211, 16, 13, 56, 14, WS_TABSTOP),
    PushButton("&Low", 212, 76, 13, 56, 14, WS_TABSTOP),
    PushButton("&Medium", 213, 136, 13, 56, 14, WS_TABSTOP),
    PushButton("&High", 214, 196, 13, 56, 14, WS_TABSTOP),
    GroupBox("Purge Read Messages", 215, 8, 36, 256, 48),
    LText("&Without Bodies", 216, 16, 50, 56, 8),
    ComboBox(217, 74, 48, 128, 60, kDropList),
    EditText(218, 206, 48, 26, 12, kField),
    LText("days", 219, 236, 50, 24, 8),
    LText("With &Bodies", 220, 16, 68, 56, 8),
    ComboBox(221, 74, 66, 128, 60, kDropList),
    EditText(222, 206, 66, 26, 12, kField),
    LText("days", 223, 236, 68, 24, 8),
    GroupBox("Purge Unread Messages", 224, 8, 88, 256, 48),
    LText("Witho&ut Bodies", 225, 16, 102, 56, 8),
    ComboBox(226, 74, 100, 128, 60, kDropList),
    EditText(227, 206, 100, 26, 12, kField),
    LText("days", 228, 236, 102, 24, 8),
    LText("With Bo&dies", 229, 16, 120, 56, 8),
    ComboBox(230, 74, 118, 128, 60, kDropList),
    EditText(231, 206, 118, 26, 12, kField),
    LText("days", 232, 236, 120, 24, 8),
    AutoCheckBox("&Always get complete list of server's available messages", 237, 8, 144, 256, 10, kBox),
};

// The prompt box 236 stands outside both group boxes because it covers purging as well as
// compacting.
const Items kPurgeWhen = {
    GroupBox("When to Purge", -1, 8, 2, 256, 40),
    AutoCheckBox("When &Retrieving new headers", 234, 16, 14, 240, 10, kBox),
    AutoCheckBox("When &Closing Kolvi", 235, 16, 27, 240, 10, kBox),
    GroupBox("When to Compact Databases", -1, 8, 46, 256, 58),
    AutoCheckBox("After &Manual purges", 238, 16, 58, 240, 10, kBox),
    AutoCheckBox("&When closing Kolvi", 239, 16, 71, 240, 10, kBox),
    LText("Compact only if wasted &Space is at least", 241, 16, 88, 150, 8),
    EditText(240, 168, 86, 26, 12, kField),
    LText("percent", 242, 198, 88, 40, 8),
    AutoCheckBox("When closing Kolvi, &Prompt for confirmation before purging or compacting", 236, 8, 112, 256, 10,
                 kBox),
};

// The four buttons 127 to 130 are one set: the first opens the group, and the static 133 after
// them ends it, so a button added to the set belongs before that label.
const Items kRetrieve = {
    AutoCheckBox("&Retrieve bodies for all new messages", 119, 8, 6, 256, 10, kBox),
    AutoCheckBox("&Do not retrieve bodies longer than", 120, 20, 20, 130, 10, kBox),
    EditText(121, 152, 19, 30, 12, kField),
    LText("lines", 122, 186, 21, 30, 8),
    AutoCheckBox("&Limit number of headers retrieved per session to", 123, 8, 36, 176, 10, kBox),
    EditText(124, 186, 35, 30, 12, kField),
    GroupBox("View Empty Group Action", 131, 8, 52, 256, 62),
    AutoRadioButton("Do &Nothing", 127, 16, 63, 200, 10, kFirstRadio),
    AutoRadioButton("Get &All headers", 128, 16, 75, 200, 10),
    AutoRadioButton("Get &Sample of headers", 129, 16, 87, 200, 10),
    AutoRadioButton("&Prompt for action", 130, 16, 99, 200, 10),
    LText("Ma&ximum messages to sample:", 133, 8, 122, 110, 8),
    EditText(132, 120, 120, 30, 12, kField),
};

// The coordinates already include the indent: x 16 matches the label above, which moves there from
// 8.
const Items kRetrieveSelectedOnly = {
    LText("&Highest message retrieved:", 126, 16, 164, 110, 8),
    EditText(125, 128, 162, 56, 12, kField),
};

// LBS_USETABSTOPS lays out tab characters in a row as columns, and without LBS_SORT the rows keep
// the order they are added in.
const Items kPosting = {
    ListBox(137, 8, 4, 256, 60, LBS_NOTIFY | LBS_USETABSTOPS | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
    LText("&Value for From:", 139, 8, 70, 84, 8),
    EditText(140, 94, 68, 170, 12, kField),
    AutoCheckBox("&Copy follow-up messages to author via email", 141, 8, 100, 256, 10, kBox),
    LText("&Signature:", 134, 8, 118, 84, 8),
    ComboBox(135, 94, 116, 120, 80, kDropList | CBS_SORT),
    LText("Spell Check &Language:", 142, 8, 136, 84, 8),
    ComboBox(143, 94, 134, 120, 80, kDropList),
};

// Fits the gap that kPosting leaves between the value field and the copy box. After the shift the
// field ends at 68 + 12 + 22 = 102 and the copy box starts at 122, so this box has room from 106
// to 116.
const Items kPostingSelectedOnly = {
    AutoCheckBox("Override &Default field value", 138, 16, 106, 200, 10, kBox),
};

const Items kAttach = {
    LText("&Binary Attachments Directory:", 144, 8, 8, 200, 8),
    EditText(145, 8, 20, 256, 12, kField),
};

}  // namespace

// The id of a selected-groups form is that of its defaults form plus 7, for the dialogs (20647 and
// 20654) as for the pages (20648 and 20655, up to 20653 and 20660). The page heights go with the
// button rows: a page of 170 leaves 32 units for the tabs above the buttons at y 202, and one of
// 194 leaves 20 above those at y 214.
KOLVI_DIALOG_TEMPLATES(groupPropsDialogs,
    Dialog(20647, 0, 0, 290, 222).Caption("Default Properties for All Groups").Font(8, "MS Sans Serif").Controls({
        DefPushButton("OK", IDOK, 122, 202, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 178, 202, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 234, 202, 50, 14, WS_TABSTOP),
    }),
    Dialog(20654, 0, 0, 290, 234).Caption("Properties for Selected Groups").Font(8, "MS Sans Serif").Controls({
        DefPushButton("OK", IDOK, 122, 214, 50, 14, WS_TABSTOP),
        PushButton("Cancel", IDCANCEL, 178, 214, 50, 14, WS_TABSTOP),
        PushButton("Help", 20, 234, 214, 50, 14, WS_TABSTOP),
    }),
    Page(20648, 170, kMarkRead),
    SelectedPage(20655, OverrideBox(), kMarkRead),
    Page(20649, 170, kPurge),
    SelectedPage(20656, OverrideBox(),
                 Retitled(kPurge, 237, "&Always get complete list of server's available messages (applies to all groups)")),
    Page(20650, 170, kPurgeWhen),
    SelectedPage(20657, AllGroupsNote(), kPurgeWhen),
    Page(20651, 170, kRetrieve),
    SelectedPage(20658, OverrideBox(), kRetrieve, kRetrieveSelectedOnly),
    Page(20652, 170, kPosting),
    SelectedPage(20659, OverrideBox(), kPosting, kPostingSelectedOnly),
    Page(20653, 170, kAttach),
    SelectedPage(20660, OverrideBox(), kAttach),
)
