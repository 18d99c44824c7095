// The message box with a display: a dialog of the layer, run modally over its owner. Internal to
// platform/*.cpp; MessageBox shows it unless the layer is headless.
#pragma once

#include "platform/win/windows.h"

// Answers the id of the button that closed the box (0 when it could not be shown).
int RunMessageBoxDialog(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
