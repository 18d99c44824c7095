// The common dialogs: file open and save, and the font dialog. They are dialogs of the layer,
// made from the templates of platform/win/common_dialog_templates.h or from a program template
// that holds the same standard controls and more; a hook procedure sees their messages first.
// Headless, a test works them (platform/win/common_dialog_test_hook.h). The print dialogs are
// the printer's (platform/win/win_print.h).
#pragma once

#include "platform/win/windows.h"

struct LOGFONT;

// A hook answers TRUE when it handled the message; the dialog then leaves it alone.
using LPOFNHOOKPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using LPCFHOOKPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// A message number shared by every window that registers the same name (without regard to
// case), from 0xC000 on.
UINT RegisterWindowMessage(LPCSTR name);
// Sent to the hook once the user's file name passed the dialog's own checks, with lParam the
// OPENFILENAME (its file name filled in); a hook that answers non-zero (or sets DWL_MSGRESULT)
// keeps the dialog open.
constexpr const char* FILEOKSTRING = "commdlg_FileNameOK";

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_SHOWHELP = 0x00000010;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_EXTENSIONDIFFERENT = 0x00000400;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_NOTESTFILECREATE = 0x00010000;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;
  HINSTANCE hInstance = nullptr;
  // Pairs of a description and its patterns (";" between patterns), each ended by a zero; a
  // second zero ends the list.
  LPCSTR lpstrFilter = nullptr;
  // The user's own type: a description, a zero, the pattern, a zero (and a final zero).
  LPSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  // 1-based in lpstrFilter; 0 is the custom filter.
  DWORD nFilterIndex = 0;
  // In: the initial file name (may be empty). Out: the chosen path.
  LPSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  // Out: the chosen file's name and extension without its folder.
  LPSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCSTR lpstrInitialDir = nullptr;
  LPCSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  // Added (without its dot) to a name typed without an extension.
  LPCSTR lpstrDefExt = nullptr;
  LPARAM lCustData = 0;
  LPOFNHOOKPROC lpfnHook = nullptr;
  // With OFN_ENABLETEMPLATE, a template that holds the standard controls and more.
  LPCSTR lpTemplateName = nullptr;
};

BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

// The error of the last common dialog that failed (0 for Cancel).
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_NOTEMPLATE = 0x0003;
constexpr DWORD CDERR_NOHOOK = 0x000B;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
constexpr DWORD CFERR_NOFONTS = 0x2001;
DWORD CommDlgExtendedError();

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_ENABLEHOOK = 0x00000008;
constexpr DWORD CF_ENABLETEMPLATE = 0x00000010;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_USESTYLE = 0x00000080;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_APPLY = 0x00000200;
constexpr DWORD CF_ANSIONLY = 0x00000400;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;
constexpr DWORD CF_NOSIMULATIONS = 0x00001000;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;
constexpr DWORD CF_WYSIWYG = 0x00008000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_SCALABLEONLY = 0x00020000;
constexpr DWORD CF_TTONLY = 0x00040000;
constexpr DWORD CF_NOFACESEL = 0x00080000;
constexpr DWORD CF_NOSTYLESEL = 0x00100000;
constexpr DWORD CF_NOSIZESEL = 0x00200000;

constexpr WORD SCREEN_FONTTYPE = 0x2000;
constexpr WORD PRINTER_FONTTYPE = 0x4000;
constexpr WORD BOLD_FONTTYPE = 0x0100;
constexpr WORD ITALIC_FONTTYPE = 0x0200;
constexpr WORD REGULAR_FONTTYPE = 0x0400;

struct CHOOSEFONT {
  DWORD lStructSize = sizeof(CHOOSEFONT);
  HWND hwndOwner = nullptr;
  HDC hDC = nullptr;  // the printer's DC for CF_PRINTERFONTS
  LOGFONT* lpLogFont = nullptr;
  int iPointSize = 0;  // out: the size in tenths of a point
  DWORD Flags = 0;
  COLORREF rgbColors = 0;
  LPARAM lCustData = 0;
  LPCFHOOKPROC lpfnHook = nullptr;
  LPCSTR lpTemplateName = nullptr;
  HINSTANCE hInstance = nullptr;
  LPSTR lpszStyle = nullptr;
  WORD nFontType = 0;
  int nSizeMin = 0;
  int nSizeMax = 0;
};

BOOL ChooseFont(CHOOSEFONT* chooseFont);
