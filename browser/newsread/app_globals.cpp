/*
 * Gives code without access to the windows or the application object a set of free functions that
 * look both up on each call. Nothing is cached except the trace switch, so the answers follow the
 * life of the application. The status calls do nothing without a main window, while help and error
 * boxes still work without one.
 */
#include "browser/newsread/app_globals.h"

#include <cstdio>
#include <string>

#include "browser/news_reader_main_win.h"
#include "browser/newsread/news_reader_app.h"
#include "foundation/ini_paths.h"
#include "online/task_mgr.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/win_help.h"
#include "platform/win/windows.h"

namespace {

bool traceOn = false;

}  // namespace

DocMgr& GetDocMgr() { return GetNewsReaderApp()->GetDocMgr(); }
TaskMgr& GetTaskMgr() { return GetNewsReaderApp()->GetTaskMgr(); }

TWindow* GetMainWindow() {
  TApplication* app = GetApplicationObject();
  return app ? app->GetMainWindow() : nullptr;
}

void SetStatusProgress(const char* text, int percent) {
  if (NewsReaderMainWin* main = GetMainWin()) main->SetProgress(text, percent);
}

void SetStatusTasks(const char* text) {
  if (NewsReaderMainWin* main = GetMainWin()) main->SetTasks(text);
}

void ShowHelpTopic(std::uint16_t contextId) {
  if (NewsReaderApp* app = GetNewsReaderApp()) {
    app->ShowHelpContext(contextId);
    return;
  }
  // Without the application object, help is opened directly, with no owner if there is no main
  // window.
  TWindow* main = GetMainWindow();
  WinHelp(main ? main->GetHandle() : nullptr, SharedPath("kolvi.hlp").c_str(), HELP_CONTEXT, contextId);
}

bool QueryCloseForced() {
  NewsReaderApp* app = GetNewsReaderApp();
  // With no application there is nothing to ask, so the answer is yes.
  return !app || app->QueryClose(true);
}

void ShowErrorBox(std::exception_ptr error) {
  std::string text;
  try {
    // Rethrowing makes the stored exception the current one, which CurrentExceptionText needs. A
    // null pointer throws nothing and leaves the text empty.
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
