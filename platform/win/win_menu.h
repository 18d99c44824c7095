// Menus as data (HMENU) with their items, menu bars of top-level windows, context menus, the
// system menu, and accelerator tables.
#pragma once

#include "platform/win/windows.h"

constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SYSMENU = 0x2000;
constexpr UINT MF_HELP = 0x4000;
constexpr UINT MF_MOUSESELECT = 0x8000;
// In a menu resource: the last item of its popup (or of the menu).
constexpr UINT MF_END = 0x0080;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its popups.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// The menus of resources/ (see menu_resources.h); each call makes a new copy.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);

// idOrPopup is the command id, or the HMENU of a popup (MF_POPUP). An item found by command is
// looked for in the popups too.
BOOL AppendMenu(HMENU menu, UINT flags, std::uintptr_t idOrPopup, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrPopup, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, std::uintptr_t idOrPopup, LPCSTR text);
// DeleteMenu destroys a popup item's menu; RemoveMenu leaves it to the caller.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Answer the previous MF_CHECKED or MF_GRAYED/MF_DISABLED state, or -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// -1 (as UINT) for a popup item or a position that does not exist.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// The item's MF_ flags; a popup has its item count in the high byte; -1 when there is none.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);

HMENU GetMenu(HWND hwnd);
// The window shows the menu as its menu bar; a window destroys its menu when it goes.
BOOL SetMenu(HWND hwnd, HMENU menu);
BOOL DrawMenuBar(HWND hwnd);
// Restore, Move, Size, Minimize, Maximize, a separator and Close (SC_ commands).
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
// Shows the popup at the screen point and returns when it closes; the chosen item's WM_COMMAND
// is posted to the owner. Before it shows, the owner gets WM_INITMENU and WM_INITMENUPOPUP;
// while it shows, WM_MENUSELECT as the mouse moves over items.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;
struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY: key is a virtual key with exactly these modifiers; else a character
  WORD key = 0;
  WORD cmd = 0;
};
// The tables of resources/, shared: loading one twice gives the same table.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// A key that matches sends WM_COMMAND (HIWORD(wParam) = 1) to the window and answers non-zero;
// when the command is an item of the window's menu, its popup gets WM_INITMENUPOPUP first and a
// grayed item sends nothing.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);
