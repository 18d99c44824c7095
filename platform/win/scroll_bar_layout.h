// Where the parts of a window's own scroll bar lie, in window coordinates. Internal to the
// window layer.
#pragma once

#include "platform/win/windows.h"

struct ScrollBarLayout {
  bool present = false;
  RECT bar;
  RECT lineUp;    // the arrow at the top or left
  RECT lineDown;  // the arrow at the bottom or right
  RECT track;     // between the arrows
  RECT thumb;
  bool hasThumb = false;
};

ScrollBarLayout LayOutScrollBar(HWND hwnd, int bar);
