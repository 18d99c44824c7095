/*
 * Renames a damaged file to a free name beside it, with or without telling the user.
 */
#include "foundation/damaged_file.h"

#include <sys/stat.h>

#include <cstdio>

#include "foundation/message_box.h"

namespace {
constexpr unsigned kDamagedFile = 4800;

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}
}  // namespace

std::string MoveAsideWithDamagedFile(const std::string& path) {
  if (!Exists(path)) return std::string();
  std::string aside = path + ".damaged";
  // Looks for a free name first because rename would replace an existing file; with .damaged
  // taken, the next try is .damaged2.
  for (int n = 2; Exists(aside); ++n) aside = path + ".damaged" + std::to_string(n);
  return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
}

std::string SetAsideDamagedFile(const std::string& path) {
  const std::string aside = MoveAsideWithDamagedFile(path);
  // No box appears when nothing was moved.
  if (!aside.empty())
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kDamagedFile, path.c_str(), aside.c_str());
  return aside;
}
