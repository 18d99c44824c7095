#include "platform/win/platform_init.h"

#include <QApplication>

#include <cstdlib>

#include "platform/win/message_queue_internal.h"
#include "platform/win/session_end.h"
#include "platform/win/win_message_queue.h"

namespace {
QApplication* gApplication = nullptr;
bool gHeadless = false;
}  // namespace

PlatformInstance::PlatformInstance(int& argc, char** argv, bool headless) {
  gHeadless = headless;
  if (headless) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gApplication = new QApplication(argc, argv);
  gHeadless = headless || QGuiApplication::platformName() == QLatin1String("offscreen");
  // Windows end the program through WM_QUIT, never because Qt saw the last one close.
  QApplication::setQuitOnLastWindowClosed(false);
  // The program watches even offscreen; test and benchmark programs keep the default SIGTERM.
  if (!headless) WatchSessionEnd();
}

PlatformInstance::~PlatformInstance() {
  StopWatchingSessionEnd();
  RunPlatformShutdown();
  delete gApplication;
  gApplication = nullptr;
}

int RunPlatformLoop() { return RunMessageLoop(); }

bool IsHeadless() { return gHeadless; }
