/*
 * Sends a dialog the WM_COMMAND of a button click and returns once it is handled.
 */
#include "tests/toolkit/scripted_dialog.h"

#include "platform/win/win_controls.h"
#include "platform/win/win_window.h"

void PressButton(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
