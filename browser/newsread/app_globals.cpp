#include "browser/newsread/app_globals.h"

#include "foundation/ini_paths.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/win_help.h"

TWindow* GetMainWindow() {
  TApplication* app = GetApplicationObject();
  return app ? app->GetMainWindow() : nullptr;
}

// The main frame's status bar shows these once it is built; until then there is nowhere to
// show them.
void SetStatusProgress(const char*, int) {}
void SetStatusTasks(const char*) {}

void ShowHelpTopic(std::uint16_t contextId) {
  TWindow* main = GetMainWindow();
  WinHelp(main ? main->GetHandle() : nullptr, SharedPath("kolvi.hlp").c_str(), HELP_CONTEXT, contextId);
}
