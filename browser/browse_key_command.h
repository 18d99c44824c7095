// Keys of the browser window's tables reach its client or a pane as commands sent straight to
// that window. They run the way a menu runs them: the enabler is asked first along the command
// route of the outermost frame (from the focus window up to the application), a disabled
// command does not run, and an enabled one goes along that route.
#pragma once

#include "platform/win/windows.h"

class TWindow;

void RouteKeyCommand(TWindow& from, UINT id);
