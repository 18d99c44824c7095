#include "browser/newsread/app_globals.h"

#include "platform/framework/application.h"

TWindow* GetMainWindow() {
  TApplication* app = GetApplicationObject();
  return app ? app->GetMainWindow() : nullptr;
}

// The main frame's status bar shows these once it is built; until then there is nowhere to
// show them.
void SetStatusProgress(const char*, int) {}
void SetStatusTasks(const char*) {}

// The help viewer stand-in of the desktop services opens the help file once it is there.
void ShowHelpTopic(std::uint16_t) {}
