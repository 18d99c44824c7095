#include "platform_init.h"

#include <QApplication>

#include <cstdlib>

namespace {
QApplication* gApplication = nullptr;
}

PlatformInstance::PlatformInstance(int& argc, char** argv, bool headless) {
  if (headless) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gApplication = new QApplication(argc, argv);
}

PlatformInstance::~PlatformInstance() {
  delete gApplication;
  gApplication = nullptr;
}

int RunPlatformLoop() { return QApplication::exec(); }
