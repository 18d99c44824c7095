// The services of the running application that the code below it asks for: the main window as
// the owner of boxes, the status bar, help, the close check, error boxes and the diagnostic
// trace. The application object installs itself; without it each service falls back to what a
// bare framework application offers.
#pragma once

#include <cstdint>
#include <exception>

struct TPoint;
class TPrinter;
class TPrintout;
class TWindow;

// What the application object offers the layers below it.
class AppServices {
 public:
  // Opens help at the context id.
  virtual void ShowHelpContext(std::uint16_t contextId) = 0;
  // The close check and, when it agrees, the close sequence; true when the program may end.
  virtual bool QueryClose(bool forced) = 0;
  // How the shell asked the main window to be shown.
  virtual int GetCmdShow() const = 0;
  virtual void SetCmdShow(int cmdShow) = 0;

 protected:
  ~AppServices() = default;
};

// What the program's main frame offers the windows below it: its status bar, its right-button
// popup menus and the program's printer.
class MainFrameServices {
 public:
  // The gauge's text and percent 0 to 100.
  virtual void SetProgress(const char* text, int percent) = 0;
  // The task pane's text.
  virtual void SetTasks(const char* text) = 0;
  // The first popup of the menu resource, tracked at the screen point.
  virtual void TrackContextMenu(int menuResId, const TPoint& screenPoint) = 0;
  // Null while there is none.
  virtual TPrinter* GetPrinter() const = 0;

 protected:
  ~MainFrameServices() = default;
};

// The installed services, or null outside the application object's lifetime.
AppServices* GetAppServices();
void SetAppServices(AppServices* services);

// The main window, or null before it exists (and after it is gone).
TWindow* GetMainWindow();

// The main frame's status-bar gauge (text and percent 0 to 100) and task pane; nothing while
// the main window is not the main frame.
void SetStatusProgress(const char* text, int percent);
void SetStatusTasks(const char* text);

// Every right-button popup menu: the first popup of the menu resource, adapted like the menu
// bar's popups, tracked at the screen point; the chosen command goes to the main frame. Nothing
// while the main window is not the main frame.
void ShowContextMenu(int menuResId, const TPoint& screenPoint);

// The main frame's printer; null while the main window is not the main frame.
TPrinter* GetMainPrinter();
// Prints through the program's printer with the main window as parent and the print dialog
// shown; false when nothing was printed.
bool PrintWithMainPrinter(TPrintout& printout);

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
