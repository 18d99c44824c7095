// The keyboard of the property dialogs: the task keyboard hook that lets the pages and their
// dialog behave as one dialog, installed while any property dialog is open, and the helpers it
// and the mnemonics use.
#pragma once

#include <functional>

#include "platform/win/windows.h"

class TPropertyTab;
class TWindow;

// The open property dialogs' tab controls: the hook goes in with the first and out after the last.
void RegisterPropertyTab(TPropertyTab* tab);
void UnregisterPropertyTab(TPropertyTab* tab);
bool IsPropertyHookInstalled();
void ForEachOpenPropertyTab(const std::function<void(TPropertyTab&)>& action);
// Removes the hook once no tab control is registered.
void ReleasePropertyHook();
void SetPropertyHookModule(HINSTANCE instance);

LRESULT PROPDLGKBDPROC(int code, WPARAM virtualKey, LPARAM keyData);

// A typed character in upper case (ANSI), as mnemonics compare.
char UpperMnemonic(char c);
// The first '&' that is not doubled marks the mnemonic; key is upper case.
bool HasMnemonic(const char* text, char key);
// The first enabled and visible child of the window whose text has the mnemonic; null for none.
HWND FindMnemonicChild(HWND window, char key);
// The window's last tab stop (last) or first one; null when it has none.
HWND GetEdgeTabItem(HWND window, bool last);
// A TPropertyPage or TPropertyDialog, else null.
TWindow* CastPropertyWindow(TWindow* window);
// The window object that holds the focused control (a combo box counts for its edit); the
// control out.
TWindow* GetFocusedDialog(HWND* focusedControl = nullptr);
// Tab at the last tab stop of a page or a dialog goes on to the first of the other (Shift+Tab
// from the first to the last); true when it moved the focus.
bool MovePropertyTabFocus(TWindow* window, HWND focused, bool forward);
void SelectAllIfEdit(HWND control);
// Gives every child, down the tree, the variable-pitch system font (labels without prefixes keep theirs).
void SetLightFont(HWND window);
