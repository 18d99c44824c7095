/*
 * Brackets changes to a window with WM_SETREDRAW messages; turning drawing on repaints nothing
 * itself, hence the invalidation afterwards.
 */
#include "foundation/win_updater.h"

WinUpdater::WinUpdater(HWND w) : window(w) { SendMessage(window, WM_SETREDRAW, FALSE, 0); }

WinUpdater::~WinUpdater() {
  SendMessage(window, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(window, nullptr, TRUE);
}
