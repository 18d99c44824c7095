// Reading and setting the controls of any dialog or window by control id. Each takes the
// window's handle (a framework window converts to it) and works on the control's handle; none
// checks that the control exists beyond what the window system does.
#pragma once

#include <string>

#include "platform/framework/geometry.h"
#include "platform/win/windows.h"

class TWindow;

// The parent a dialog takes when it is given none: the active window of the program, else the
// main window's last active popup (or the main window itself); null when that is gone.
TWindow* GetDefaultDialogParent();

std::string GetDlgItemString(HWND window, int id);
void SetDlgItemString(HWND window, int id, const std::string& text);
void SetDlgItemResString(HWND window, int id, UINT messageId);
// The control's text is a printf pattern whose one argument is the product word.
void FillDlgItemProductName(HWND window, int id);
// The limit is handed to EM_LIMITTEXT as it is.
void SetDlgItemLimitedText(HWND window, int id, const char* text, UINT limit);
BOOL EnableDlgItem(HWND window, int id, bool enable);
void ShowDlgItem(HWND window, int id, int showCommand);
void EnableAndShowDlgItems(HWND window, const int* ids, int count, bool on);
// In the window's client coordinates.
TRect GetDlgItemRect(HWND window, int id);
void MoveDlgItem(HWND window, int id, const TRect& rect, bool repaint);
void FocusControl(HWND window, HWND control);
void FocusDlgItem(HWND window, int id);
void CheckDlgItem(HWND window, int id, bool check);
// Only a check state of exactly 1: the indeterminate state counts as unchecked.
bool IsDlgItemChecked(HWND window, int id);
void SetDefaultButton(HWND window, int id);
void SetDlgItemIcon(HWND window, int id, HICON icon);
