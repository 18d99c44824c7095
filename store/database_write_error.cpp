/*
 * Turns a failed write or sync into an XError that carries the caller's location, the path and the
 * system's reason. Syncing opens the file anew by its path.
 */
#include "store/database_write_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/file_error_text.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "platform/win/write_fault_test_hook.h"

namespace {

constexpr int kDatabaseWriteError = 4791;

}  // namespace

void ThrowDatabaseWriteError(std::uint32_t location, const std::string& path, int error) {
  throw XError(location, -1, FormatResourceString(kDatabaseWriteError, path.c_str(), FileErrorText(error).c_str()));
}

void SyncFileToDisk(std::uint32_t location, const std::string& path) {
  // A refused change is reported as an I/O error before the file is opened.
  if (!FileChangeAllowed()) ThrowDatabaseWriteError(location, path, EIO);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    ThrowDatabaseWriteError(location, path, error);
  }
  ::close(fd);
}
