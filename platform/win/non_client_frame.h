// The frame that the layer draws around a child window with a caption (an MDI child): where its
// caption buttons lie, which part of the frame a point is on, and the frame's mouse and keyboard
// tracking (moving, sizing, pressing a caption button, the system menu).
#pragma once

#include "platform/win/windows.h"

struct CaptionLayout {
  bool present = false;
  RECT caption{};     // window coordinates; the rectangles below are empty when absent
  RECT systemMenu{};
  RECT minimize{};
  RECT maximize{};
  RECT close{};
};
CaptionLayout LayOutCaption(HWND hwnd);
// The hit-test code of a point in window coordinates, as DefWindowProc answers WM_NCHITTEST.
int NonClientHitTest(HWND hwnd, POINT windowPoint);
// The caption button that is held down now (HTMINBUTTON, HTMAXBUTTON, HTCLOSE), or HTNOWHERE.
int PressedCaptionButton(HWND hwnd);
// The system command that a caption button gives in the window's present state.
UINT CaptionButtonCommand(HWND hwnd, int hit);

// What DefWindowProc does with the non-client mouse messages and with SC_MOVE, SC_SIZE and
// SC_MOUSEMENU.
LRESULT NonClientMouseDefault(HWND hwnd, UINT message, WPARAM hit, LPARAM screenPoint);
void BeginKeyboardMoveSize(HWND hwnd, UINT command);
// While the frame is tracked, it takes the mouse (screen coordinates) and the keys.
bool FrameTrackMouse(UINT message, const POINT& screen);
bool FrameTrackKey(int virtualKey, bool down);
// The cursor that shows over a part of the frame.
LPCSTR NonClientCursor(int hit);
// Opens the window's system menu at a screen point, its items enabled for the window's state; a
// choice comes as WM_SYSCOMMAND.
void TrackSystemMenu(HWND hwnd, POINT screen);
