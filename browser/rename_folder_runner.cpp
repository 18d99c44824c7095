/*
 * Holds one process-wide runner, empty until set; the getter returns a reference, so later
 * installs show through it.
 */
#include "browser/rename_folder_runner.h"

#include <utility>

namespace {

RenameFolderRunner& Runner() {
  static RenameFolderRunner runner;
  return runner;
}

}  // namespace

const RenameFolderRunner& GetRenameFolderRunner() { return Runner(); }

void SetRenameFolderRunner(RenameFolderRunner runner) { Runner() = std::move(runner); }
