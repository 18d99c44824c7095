/*
 * Routes requests from lower layers to the installed AppServices or to the main window. The
 * services pointer is only stored, not owned, so whoever installs an object must replace it before
 * the object dies. The status, menu and printer calls look the main frame up afresh each time
 * through GetMainFrame and do nothing, or return null or false, when there is none. Error boxes
 * need neither and can appear without a main window.
 */
#include "foundation/app_services.h"

#include <cstdio>
#include <string>

#include "foundation/current_exception_text.h"
#include "foundation/ini_paths.h"
#include "platform/framework/application.h"
#include "platform/framework/printer.h"
#include "platform/framework/window.h"
#include "platform/win/win_help.h"
#include "platform/win/windows.h"

namespace {

AppServices* services = nullptr;
bool traceOn = false;

}  // namespace

AppServices* GetAppServices() { return services; }
void SetAppServices(AppServices* installed) { services = installed; }

TWindow* GetMainWindow() {
  TApplication* app = GetApplicationObject();
  return app ? app->GetMainWindow() : nullptr;
}

namespace {

// The cast gives null both for no main window and for a window that does not implement
// MainFrameServices.
MainFrameServices* GetMainFrame() { return dynamic_cast<MainFrameServices*>(GetMainWindow()); }

}  // namespace

void SetStatusProgress(const char* text, int percent) {
  if (MainFrameServices* main = GetMainFrame()) main->SetProgress(text, percent);
}

void SetStatusTasks(const char* text) {
  if (MainFrameServices* main = GetMainFrame()) main->SetTasks(text);
}

void ShowContextMenu(int menuResId, const TPoint& screenPoint) {
  if (MainFrameServices* main = GetMainFrame()) main->TrackContextMenu(menuResId, screenPoint);
}

TPrinter* GetMainPrinter() {
  MainFrameServices* main = GetMainFrame();
  return main ? main->GetPrinter() : nullptr;
}

bool PrintWithMainPrinter(TPrintout& printout) {
  TPrinter* printer = GetMainPrinter();
  return printer && printer->Print(GetMainWindow(), printout, true);
}

void ShowHelpTopic(std::uint16_t contextId) {
  if (services) {
    services->ShowHelpContext(contextId);
    return;
  }
  TWindow* main = GetMainWindow();
  // Without installed services, Windows help is opened directly, with no owner window if there is
  // no main window.
  WinHelp(main ? main->GetHandle() : nullptr, SharedPath("kolvi.hlp").c_str(), HELP_CONTEXT, contextId);
}

// With no services installed nobody can object, so the answer is true.
bool QueryCloseForced() { return !services || services->QueryClose(true); }

void ShowErrorBox(std::exception_ptr error) {
  std::string text;
  try {
    // Rethrowing makes the stored exception the current one, which CurrentExceptionText needs; a
    // null pointer leaves the text empty.
    if (error) std::rethrow_exception(error);
  } catch (...) {
    text = CurrentExceptionText();
  }
  ShowErrorText(text.c_str());
}

void ShowErrorText(const char* text) {
  TWindow* main = GetMainWindow();
  TApplication* app = GetApplicationObject();
  ::MessageBox(main ? main->GetHandle() : nullptr, text, app ? app->GetDisplayName().c_str() : "", MB_OK | MB_ICONEXCLAMATION);
}

void SetDiagnosticTrace(bool on) { traceOn = on; }

void DiagnosticTrace(const char* text) {
  if (traceOn) std::fprintf(stderr, "%s\n", text);
}
