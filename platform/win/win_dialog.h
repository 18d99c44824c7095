// Dialog boxes: dialogs built from templates (platform/win/dialog_template.h), the dialog
// manager's keyboard interface, and the functions that reach a dialog's controls by id.
#pragma once

#include "platform/win/windows.h"

struct DialogTemplate;

constexpr UINT WM_NEXTDLGCTL = 0x0028;

// Messages of the dialog itself.
constexpr UINT DM_GETDEFID = WM_USER + 0;  // answers MAKELONG(id, DC_HASDEFID), or 0 when there is none
constexpr UINT DM_SETDEFID = WM_USER + 1;  // wParam: the id
constexpr UINT DM_REPOSITION = WM_USER + 2;
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers: what a control wants of the keys the dialog manager would take.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// The dialog's window extra bytes, as GetWindowLong and SetWindowLong reach them: the answer of
// the dialog procedure to the current message, the dialog procedure, and a word for the program.
constexpr int DWL_MSGRESULT = 0;
constexpr int DWL_DLGPROC = static_cast<int>(sizeof(LPARAM));
constexpr int DWL_USER = static_cast<int>(2 * sizeof(LPARAM));
constexpr int DLGWINDOWEXTRA = static_cast<int>(3 * sizeof(LPARAM));

// Answers TRUE when it handled the message; for WM_INITDIALOG, TRUE lets the dialog manager put
// the focus on the first tab stop (wParam names it) and FALSE says the procedure set the focus.
using DLGPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// The window class of dialogs.
constexpr const char* kDialogClassName = "#32770";

// Modeless dialogs: the window, its controls and WM_INITDIALOG (lParam: param); the dialog shows
// itself afterwards when its template has WS_VISIBLE. The template name is a MAKEINTRESOURCE id.
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND parent,
                               DLGPROC proc, LPARAM param);
// Modal dialogs: the owner's top-level window is disabled while a nested message loop runs;
// answers the EndDialog result, or -1 when the dialog could not be made.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param);
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND parent, DLGPROC proc,
                           LPARAM param);
// Ends a modal dialog's loop with the result once the current message is handled; DialogBox
// then hides and destroys the dialog. A modeless dialog only keeps the result.
BOOL EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog manager's keys: Tab and Shift+Tab over the WS_TABSTOP controls, the arrow keys in
// a WS_GROUP group, Enter for the default push button, Esc for IDCANCEL and Alt+letter or a
// plain letter for the control whose text has that mnemonic. TRUE when the message was for the
// dialog or one of its controls and it has been handled (also by dispatching it).
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Blanks before the number are skipped; anything after it, or no digits, is a failure (0).
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks the button of id check and unchecks every other button from first to last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// Dialog units: a horizontal unit is a quarter of the font's average character width and a
// vertical unit an eighth of its height. GetDialogBaseUnits answers MAKELONG(width, height) of
// the system font; MapDialogRect converts with the dialog's own font.
LONG GetDialogBaseUnits();
BOOL MapDialogRect(HWND dialog, RECT* rect);
