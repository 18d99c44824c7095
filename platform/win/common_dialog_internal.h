// What the file and font dialogs share: the record of a shown dialog, its run by the tests'
// actions when headless, and the error of the last failed dialog. Internal to platform/*.cpp.
#pragma once

#include "platform/win/common_dialog_test_hook.h"

// Notes the dialog and, headless, posts the first of the queued actions to work it.
void StartCommonDialogRun(const ShownCommonDialog& shown);
void SetCommonDialogError(DWORD error);
// Shows a message of the dialog texts with the value put in, as the dialog's own box.
int CommonDialogMessage(HWND dialog, unsigned textId, const std::string& value, UINT style);
