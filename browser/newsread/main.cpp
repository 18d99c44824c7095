#include "platform/win/platform_init.h"

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, false);
  return RunPlatformLoop();
}
