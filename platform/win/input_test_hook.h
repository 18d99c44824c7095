// How tests drive windows as a user would: each call builds the toolkit's own input event and
// delivers it to the widget that shows the window, so that it takes the whole way through the
// window layer; and how they read back what the window shows.
#pragma once

#include <string>
#include <vector>

#include "platform/win/windows.h"

// A mouse event at a client point of the window: WM_MOUSEMOVE, WM_xBUTTONDOWN, WM_xBUTTONUP,
// or WM_xBUTTONDBLCLK for the toolkit's double-click event (the second press of a double
// click). keys holds the MK_ flags of the buttons held after the event and of Shift and Ctrl.
void SimulateMouse(HWND hwnd, UINT message, int x, int y, WPARAM keys = 0);
// A turn of the mouse wheel over a client point of the window: delta in the toolkit's eighths of
// a degree (120 a notch; positive turns away from the user), across when horizontal.
void SimulateWheel(HWND hwnd, int x, int y, int delta, bool horizontal = false);
// A press and a release of the left button.
void SimulateClick(HWND hwnd, int x, int y, WPARAM keys = 0);

constexpr UINT KEY_SHIFT = 0x01;
constexpr UINT KEY_CONTROL = 0x02;
constexpr UINT KEY_ALT = 0x04;
// A key going down or up in the window that has the focus (else the active window), with the
// character the desktop gives it (for letters the case follows Shift); a key typed is both.
void SimulateKey(int virtualKey, bool down, UINT modifiers = 0, bool autoRepeat = false);
void SimulateKeyStroke(int virtualKey, UINT modifiers = 0);
// A key typed into the widget of a top-level window, whatever window has the focus: the desktop
// may still send keys to a window after a modal box over it opened.
void SimulateKeyStrokeIn(HWND topLevel, int virtualKey, UINT modifiers = 0);
// A character that has no key of its own, typed as the desktop delivers it (UTF-8).
void SimulateText(const char* utf8);

// The client area as the window's widget shows it now, row by row; width and height out.
std::vector<COLORREF> GrabClientPixels(HWND hwnd, int* width, int* height);
COLORREF ShownPixel(HWND hwnd, int x, int y);
// The title the desktop shows for a top-level window (UTF-8).
std::string ShownTitle(HWND topLevel);
