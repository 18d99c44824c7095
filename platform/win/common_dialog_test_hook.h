// How tests work the file and font dialogs: headless, no dialog waits for a user. Once a dialog
// is up, the next queued action works it through its controls as a user would (the dialog's
// checks and hook run as for the user); when it is still open afterwards the next action goes
// on. A dialog with no action queued goes to the unexpected-dialog handler and is cancelled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/windows.h"

using CommonDialogAction = std::function<void(HWND dialog)>;

void QueueCommonDialogAction(CommonDialogAction action);
// Chooses the file type (1-based, 0 the custom type; -1 keeps the one shown), types the path into
// the file name and presses OK.
CommonDialogAction ChooseFileAction(std::string path, int filterIndex = -1);
// Types face, style and size into the font dialog and presses OK.
CommonDialogAction ChooseFontAction(std::string face, int points, bool bold, bool italic);
CommonDialogAction CancelDialogAction();

struct ShownCommonDialog {
  std::string kind;  // "open", "save" or "font"
  std::string title;
  std::string folder;    // file dialogs: the folder they opened in
  std::string fileName;  // file dialogs: the name filled in; font: the face
  DWORD filterIndex = 0;
  DWORD flags = 0;
  HWND dialog = nullptr;
};

// The dialogs shown since the last reset, oldest first.
const std::vector<ShownCommonDialog>& ShownCommonDialogs();
int QueuedCommonDialogActions();
// Forgets unused actions and the dialogs shown.
void ResetCommonDialogs();
using UnexpectedCommonDialogHandler = void (*)(const ShownCommonDialog& dialog);
UnexpectedCommonDialogHandler SetUnexpectedCommonDialogHandler(UnexpectedCommonDialogHandler handler);
