// What the dialog manager keeps for each dialog window, for the layer's dialog files.
#pragma once

#include "platform/win/dialog_units.h"
#include "platform/win/windows.h"

struct DialogState {
  HFONT font = nullptr;
  bool ownsFont = false;
  DialogUnits units;
  int defId = 0;  // set by DM_SETDEFID; 0: the first BS_DEFPUSHBUTTON control
  HWND lastFocus = nullptr;
  bool modal = false;
  bool ended = false;
  int result = 0;
};

// The state of a dialog window, or nullptr for any other window.
DialogState* DialogStateOf(HWND hwnd);

// The dialog's focus move (WM_NEXTDLGCTL): an edit's whole text is selected as it gets the focus.
void SetDialogFocus(HWND dialog, HWND control);
void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam);
// The default push button's id (DM_GETDEFID's low word), 0 when there is none.
int DefaultButtonId(HWND dialog);
// Grows a top-level dialog's wrapping static texts to hold their whole texts, moving what lies
// below them and the dialog's bottom edge down (dialog_text_fit.cpp).
void FitDialogTexts(HWND dialog);
// Widens a top-level dialog whose caption the desktop's title bar would cut, keeping its controls
// and itself on the same centre (dialog_text_fit.cpp).
void FitDialogCaption(HWND dialog);

// Runs a made dialog modally: disables its owner, shows it, runs a nested loop until EndDialog
// and enables the owner again before it answers the result. The dialog is not destroyed.
int RunModalDialog(HWND dialog);
