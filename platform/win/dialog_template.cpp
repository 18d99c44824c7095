/*
 * Builds dialog and control descriptions as plain values and keeps the registered dialogs in a map
 * by id. The control builders go through one helper that copies the texts and adds WS_CHILD and
 * WS_VISIBLE, each adding the styles of its kind. Registration copies finished templates into the
 * map, and the look-ups return pointers to those copies.
 */
#include "platform/win/dialog_template.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// A function-local static is built on first use, so other files can register from their own static
// initialisers in whatever order those run. Map entries do not move, so pointers to them outlast
// later registrations.
std::map<int, DialogTemplate>& Templates() {
  static std::map<int, DialogTemplate> templates;
  return templates;
}

DialogItemTemplate Item(const char* className, const char* text, int id, int x, int y, int cx, int cy,
                        DWORD style) {
  DialogItemTemplate item;
  item.className = className;
  // A std::string must not be made from a null pointer, so null text becomes empty.
  item.text = text ? text : "";
  item.id = id;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  item.style = WS_CHILD | WS_VISIBLE | style;
  return item;
}

}  // namespace

// Returns the first match, so of several labels with id -1 only the first is found. The pointer
// lasts until items changes.
const DialogItemTemplate* DialogTemplate::Item(int itemId) const {
  for (const DialogItemTemplate& item : items)
    if (item.id == itemId) return &item;
  return nullptr;
}

// Style, font and the rest keep the struct's defaults until the chained setters change them.
DialogTemplate Dialog(int id, int x, int y, int cx, int cy) {
  DialogTemplate t;
  t.id = id;
  t.x = x;
  t.y = y;
  t.cx = cx;
  t.cy = cy;
  return t;
}

// Adds no WS_TABSTOP, so a control that Tab should reach needs it in style.
DialogItemTemplate Control(const char* text, int id, const char* className, DWORD style, int x, int y, int cx,
                           int cy, DWORD exStyle) {
  DialogItemTemplate item = Item(className, text, id, x, y, cx, cy, style);
  item.exStyle = exStyle;
  return item;
}

// WS_GROUP makes a label start a new group, which ends the arrow-key group of the controls before
// it.
DialogItemTemplate LText(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("STATIC", text, id, x, y, cx, cy, SS_LEFT | WS_GROUP | style);
}

DialogItemTemplate CText(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("STATIC", text, id, x, y, cx, cy, SS_CENTER | WS_GROUP | style);
}

DialogItemTemplate RText(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("STATIC", text, id, x, y, cx, cy, SS_RIGHT | WS_GROUP | style);
}

// The icon's number travels as text, 101 as "101"; the temporary string lasts long enough because
// Item copies it.
DialogItemTemplate Icon(int iconId, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("STATIC", std::to_string(iconId).c_str(), id, x, y, cx, cy, SS_ICON | style);
}

DialogItemTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("EDIT", "", id, x, y, cx, cy, ES_LEFT | WS_BORDER | WS_TABSTOP | style);
}

DialogItemTemplate PushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("BUTTON", text, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | style);
}

// BS_DEFPUSHBUTTON is what DefaultButtonId looks for when no id was set by DM_SETDEFID.
DialogItemTemplate DefPushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("BUTTON", text, id, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | style);
}

// This kind does not change its check mark when clicked; the dialog has to do it. AutoCheckBox
// toggles by itself.
DialogItemTemplate CheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("BUTTON", text, id, x, y, cx, cy, BS_CHECKBOX | WS_TABSTOP | style);
}

DialogItemTemplate AutoCheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("BUTTON", text, id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | style);
}

DialogItemTemplate State3(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("BUTTON", text, id, x, y, cx, cy, BS_3STATE | WS_TABSTOP | style);
}

DialogItemTemplate AutoState3(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("BUTTON", text, id, x, y, cx, cy, BS_AUTO3STATE | WS_TABSTOP | style);
}

// No WS_TABSTOP or WS_GROUP is added, so the caller gives them, normally to the first button of a
// group, and the arrow keys move within it.
DialogItemTemplate RadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("BUTTON", text, id, x, y, cx, cy, BS_RADIOBUTTON | style);
}

DialogItemTemplate AutoRadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("BUTTON", text, id, x, y, cx, cy, BS_AUTORADIOBUTTON | style);
}

// A frame takes no tab stop; its mnemonic leads to the next usable control after it.
DialogItemTemplate GroupBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("BUTTON", text, id, x, y, cx, cy, BS_GROUPBOX | style);
}

// LBS_NOTIFY makes the list tell the dialog about selection changes and double clicks.
DialogItemTemplate ListBox(int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("LISTBOX", "", id, x, y, cx, cy, LBS_NOTIFY | WS_BORDER | WS_TABSTOP | style);
}

// The kind of combo box, such as CBS_DROPDOWNLIST, must come in style.
DialogItemTemplate ComboBox(int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("COMBOBOX", "", id, x, y, cx, cy, WS_TABSTOP | style);
}

// Horizontal unless style has SBS_VERT.
DialogItemTemplate ScrollBar(int id, int x, int y, int cx, int cy, DWORD style) {
  return Item("SCROLLBAR", "", id, x, y, cx, cy, style);
}

void RegisterDialogTemplates(std::initializer_list<DialogTemplate> templates) {
  for (const DialogTemplate& t : templates) {
    // emplace leaves an existing entry alone and reports false, which is how a repeated id is
    // noticed.
    if (!Templates().emplace(t.id, t).second) {
      std::fprintf(stderr, "Dialog template %d is defined twice\n", t.id);
      std::abort();
    }
  }
}

const DialogTemplate* FindDialogTemplate(int id) {
  auto it = Templates().find(id);
  return it == Templates().end() ? nullptr : &it->second;
}

// The map is ordered, so the list runs by ascending id; the pointers refer to the registered
// templates themselves.
std::vector<const DialogTemplate*> RegisteredDialogTemplates() {
  std::vector<const DialogTemplate*> all;
  for (const auto& [id, t] : Templates()) all.push_back(&t);
  return all;
}

const DialogTemplate* FindDialogTemplate(LPCSTR name) {
  if (!name) return nullptr;
  // Tested before any character is read, because such a name is a number in pointer form and not
  // an address.
  if (IS_INTRESOURCE(name)) return FindDialogTemplate(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
  const char* digits = name[0] == '#' ? name + 1 : name;
  char* end = nullptr;
  long id = std::strtol(digits, &end, 10);
  // The whole text must be a number: "#20609" passes, while "#" and "20609x" find nothing.
  if (end == digits || *end) return nullptr;
  return FindDialogTemplate(static_cast<int>(id));
}
