#include "browser/newsread/command_line.h"
#include "browser/newsread/owl_main.h"
#include "platform/win/platform_init.h"
#include "platform/win/single_instance.h"

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, false);
  // The first instance has been brought to the front; nothing else is touched.
  if (ActivatePreviousInstance("kolvi")) return 1;
  const std::string commandLine = JoinCommandLine(argc, argv);
  return OwlMain(commandLine.c_str());
}
