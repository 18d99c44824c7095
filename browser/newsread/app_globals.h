// The application's global accessors for the code below the windows.
#pragma once

class TWindow;

// The main window, or null before it exists (and after it is gone).
TWindow* GetMainWindow();
