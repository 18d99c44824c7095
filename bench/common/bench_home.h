// The home directory of one benchmark run: a fresh folder under /tmp with a new INI file in it.
#pragma once

#include <cstdlib>
#include <string>

#include "foundation/ini_file.h"

// The folder with a trailing '/', or an empty text when it cannot be made.
inline std::string OpenBenchHome(const std::string& name) {
  std::string pattern = "/tmp/kolvi-bench-" + name + "-XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  const std::string dir = pattern + "/";
  OpenIniFile(dir.c_str());
  return dir;
}
