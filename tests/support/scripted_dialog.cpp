/*
 * Waits by timer for a dialog that other code opens, then runs the test's script on it.
 * OnNextDialog stores one script, so a second call replaces one still waiting.
 */
#include "tests/support/scripted_dialog.h"

#include <cstring>
#include <string>

#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_position.h"
#include "platform/win/win_window.h"

namespace {

std::function<void(HWND)> gNextDialogScript;
std::string gCaption;
int gTicksLeft = 0;

BOOL FindDialog(HWND window, LPARAM found) {
  char name[16] = {};
  GetClassName(window, name, sizeof name);
  // A dialog that runs a modal one of its own is disabled: the script is for the new one.
  if (std::strcmp(name, kDialogClassName) != 0 || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  if (!gCaption.empty()) {
    char caption[256] = {};
    GetWindowText(window, caption, sizeof caption);
    if (gCaption != caption) return TRUE;
  }
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void CheckForDialog(HWND, UINT, UINT id, DWORD) {
  HWND dialog = nullptr;
  EnumTaskWindows(GetCurrentTask(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
  // 200 ticks of 10 ms make the two seconds.
  if (!dialog && --gTicksLeft > 0) return;
  // The timer goes first, since the script may run messages that would fire it again.
  KillTimer(nullptr, id);
  // Moved out before the call, so the script can register the next one with OnNextDialog.
  auto script = std::move(gNextDialogScript);
  if (dialog && script) script(dialog);
}

}  // namespace

void OnNextDialog(std::function<void(HWND dialog)> script, const char* caption) {
  gNextDialogScript = std::move(script);
  gCaption = caption ? caption : "";
  gTicksLeft = 200;
  SetTimer(nullptr, 0, 10, CheckForDialog);
}

void PressButton(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
