// Window positions and sizes, coordinates, hit testing, placement and activation.
#pragma once

#include "platform/win/windows.h"

// A window rectangle is in screen coordinates; a child's position is kept in its parent's
// client coordinates. The client rectangle excludes the border, caption, menu bar and scroll
// bars.
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Converts points from one window's client coordinates to another's (null: the screen).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);
// Moving or sizing sends WM_MOVE and WM_SIZE (wParam SIZE_*, lParam the client width and
// height) when the client area moved or changed size.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// The window rectangle that gives the client rectangle for a window of the style: the frame,
// caption and menu bar around it (scroll bars not included).
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);

constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

constexpr UINT WPF_SETMINPOSITION = 0x0001;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;
struct WINDOWPLACEMENT {
  UINT length = sizeof(WINDOWPLACEMENT);
  UINT flags = 0;
  UINT showCmd = 0;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
};
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);

// The deepest visible, enabled window at a screen point (hidden and disabled ones are passed
// over), and the child of a window at one of its client points (the window itself when no child
// is there, null outside it; hidden and disabled children count).
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);

// Activation: the active top-level window gets WM_ACTIVATE, the application WM_ACTIVATEAPP when
// it gains or loses its first active window.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
HTASK GetCurrentTask();
// The top-level windows of the task, topmost first.
BOOL EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lParam);
