// Dialog templates as data: what a dialog resource holds (caption, styles, size in dialog units,
// font, and its controls with class, id, text, position, size and styles). The files of
// resources/ register them at start-up, and dialogs are built from them by id.
//
//   KOLVI_DIALOG_TEMPLATES(findDialogs,
//       Dialog(20609, 0, 0, 236, 62).Caption("Find").Font(8, "MS Sans Serif").Controls({
//           LText("Fi&nd what:", -1, 6, 8, 40, 8),
//           EditText(101, 48, 6, 128, 12, ES_AUTOHSCROLL),
//           DefPushButton("OK", IDOK, 184, 6, 46, 14),
//           PushButton("Cancel", IDCANCEL, 184, 24, 46, 14),
//       }))
//
// The control builders give the usual default styles of their kind (every control is WS_CHILD and
// WS_VISIBLE); the style argument adds to them and Not() takes bits away.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/win/windows.h"

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;

struct DialogItemTemplate {
  std::string className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR" or a registered class
  int id = -1;
  std::string text;  // for SS_ICON statics, the icon's resource id as decimal text
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD exStyle = 0;

  DialogItemTemplate& Style(DWORD add) {
    style |= add;
    return *this;
  }
  DialogItemTemplate& Not(DWORD remove) {
    style &= ~remove;
    return *this;
  }
  DialogItemTemplate& ExStyle(DWORD add) {
    exStyle |= add;
    return *this;
  }
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  DWORD exStyle = 0;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  std::string fontFace;  // empty: the system font
  int pointSize = 0;
  std::string className;  // empty: the dialog class
  int menuId = 0;
  std::vector<DialogItemTemplate> items;

  DialogTemplate& Caption(const char* text) {
    caption = text;
    return *this;
  }
  // Replaces the whole window style.
  DialogTemplate& Style(DWORD newStyle) {
    style = newStyle;
    return *this;
  }
  DialogTemplate& ExStyle(DWORD newExStyle) {
    exStyle = newExStyle;
    return *this;
  }
  DialogTemplate& Font(int points, const char* face) {
    pointSize = points;
    fontFace = face;
    style |= DS_SETFONT;
    return *this;
  }
  DialogTemplate& Class(const char* name) {
    className = name;
    return *this;
  }
  DialogTemplate& Menu(int id) {
    menuId = id;
    return *this;
  }
  DialogTemplate& Controls(std::initializer_list<DialogItemTemplate> controls) {
    items.insert(items.end(), controls.begin(), controls.end());
    return *this;
  }
  DialogTemplate& Controls(const std::vector<DialogItemTemplate>& controls) {
    items.insert(items.end(), controls.begin(), controls.end());
    return *this;
  }
  // The control of that id, or nullptr.
  const DialogItemTemplate* Item(int itemId) const;
};

DialogTemplate Dialog(int id, int x, int y, int cx, int cy);

// Controls, as a resource script names them.
DialogItemTemplate Control(const char* text, int id, const char* className, DWORD style, int x, int y, int cx,
                           int cy, DWORD exStyle = 0);
DialogItemTemplate LText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate CText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate RText(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate Icon(int iconId, int id, int x, int y, int cx = 0, int cy = 0, DWORD style = 0);
DialogItemTemplate EditText(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate PushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate DefPushButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate CheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate AutoCheckBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate State3(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate AutoState3(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate RadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate AutoRadioButton(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate GroupBox(const char* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate ListBox(int id, int x, int y, int cx, int cy, DWORD style = 0);
// The height is that of the control with its list dropped down.
DialogItemTemplate ComboBox(int id, int x, int y, int cx, int cy, DWORD style = 0);
DialogItemTemplate ScrollBar(int id, int x, int y, int cx, int cy, DWORD style = 0);

// Adds templates; an id registered twice stops the program at start-up.
void RegisterDialogTemplates(std::initializer_list<DialogTemplate> templates);
// The template of that id, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);
// By resource name: a number made with MAKEINTRESOURCE, or its decimal text ("#20609" or "20609").
const DialogTemplate* FindDialogTemplate(LPCSTR name);
// Every registered template, by id.
std::vector<const DialogTemplate*> RegisteredDialogTemplates();

#define KOLVI_DIALOG_TEMPLATES(name, ...)                                       \
  namespace {                                                                   \
  const bool name##_registered = (RegisterDialogTemplates({__VA_ARGS__}), true); \
  }
