// The application's global accessors for the code below the windows.
#pragma once

#include <cstdint>

class TWindow;

// The main window, or null before it exists (and after it is gone).
TWindow* GetMainWindow();

// The main window's status-bar gauge (text and percent 0 to 100) and task pane; nothing before
// the main window exists.
void SetStatusProgress(const char* text, int percent);
void SetStatusTasks(const char* text);

// Opens help at the context id.
void ShowHelpTopic(std::uint16_t contextId);
