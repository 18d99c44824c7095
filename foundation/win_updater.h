// Switches a window's redrawing off while it is filled, and on again with a full repaint.
#pragma once

#include "platform/win/windows.h"

class WinUpdater {
 public:
  explicit WinUpdater(HWND window);
  ~WinUpdater();
  WinUpdater(const WinUpdater&) = delete;
  WinUpdater& operator=(const WinUpdater&) = delete;

 private:
  HWND window;
};
