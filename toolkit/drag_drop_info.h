// What a list drags: the payload that the source list owns while a drag runs and offers to the
// windows under the cursor with WM_USER+20 (drag over) and WM_USER+21 (drop).
#pragma once

#include <cstdint>

#include "platform/framework/geometry.h"
#include "platform/win/windows.h"

class TWindow;

constexpr UINT WM_DRAGOVER_LIST = WM_USER + 20;
constexpr UINT WM_DROP_LIST = WM_USER + 21;

class DragDropInfo {
 public:
  virtual ~DragDropInfo() = default;

  // Stores the screen point of the source's client point and the copy flag, then offers the
  // message below the main window; true when some window answered non-zero.
  static bool SendToWindowAt(DragDropInfo* payload, UINT message, TWindow* source, TPoint clientPoint, bool copy);

  std::int16_t x = 0;  // screen coordinates
  std::int16_t y = 0;
  std::int16_t copy = 0;
};

// Offers the message to the first framework child of the window whose window rectangle holds the
// payload's point, then inside that child, down to the first window that answers non-zero.
bool SendToChildAt(TWindow* window, UINT message, DragDropInfo* payload);
