// The application's global accessors for the code below the windows.
#pragma once

#include <cstdint>
#include <exception>

class DocMgr;
class TaskMgr;
class TWindow;

// The run's document manager and task manager, valid while the application object lives.
DocMgr& GetDocMgr();
TaskMgr& GetTaskMgr();

// The main window, or null before it exists (and after it is gone).
TWindow* GetMainWindow();

// The main window's status-bar gauge (text and percent 0 to 100) and task pane; nothing before
// the main window exists.
void SetStatusProgress(const char* text, int percent);
void SetStatusTasks(const char* text);

// Opens help at the context id.
void ShowHelpTopic(std::uint16_t contextId);

// The close check in the form of the end of a desktop session.
bool QueryCloseForced();

// The exception's text in an exclamation box owned by the main window.
void ShowErrorBox(std::exception_ptr error);
void ShowErrorText(const char* text);

// The program's diagnostic trace: texts go to the standard error stream while it is switched on.
void SetDiagnosticTrace(bool on);
void DiagnosticTrace(const char* text);
