/*
 * Keeps the two directory texts in function-local statics and builds each path by plain
 * concatenation, so no separator is inserted between directory and name; a null name counts as
 * empty.
 */
#include "foundation/ini_paths.h"

namespace {
std::string& HomeDir() {
  static std::string dir;
  return dir;
}
std::string& SharedDir() {
  static std::string dir;
  return dir;
}
}  // namespace

void SetIniPaths(const std::string& homeDir, const std::string& sharedDir) {
  HomeDir() = homeDir;
  SharedDir() = sharedDir;
}

void ResetIniPaths() { SetIniPaths(std::string(), std::string()); }

std::string HomePath(const char* fileName) { return HomeDir() + (fileName ? fileName : ""); }

std::string SharedPath(const char* fileName) { return SharedDir() + (fileName ? fileName : ""); }
