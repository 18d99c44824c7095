#include "browser/newsread/app_globals.h"

#include "platform/framework/application.h"

TWindow* GetMainWindow() {
  TApplication* app = GetApplicationObject();
  return app ? app->GetMainWindow() : nullptr;
}
