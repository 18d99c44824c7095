/*
 * Passes a received focus on to focusTarget, if one is set.
 */
#include "tests/toolkit/focus_host.h"

LRESULT FocusHost::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETFOCUS && focusTarget) {
    focusTarget->SetFocus();
    return 0;
  }
  return TWindow::WindowProc(msg, wParam, lParam);
}
