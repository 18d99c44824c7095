#include "foundation/file_transaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "foundation/file_error_text.h"
#include "foundation/resource_string.h"
#include "foundation/ini_paths.h"
#include "foundation/xerror.h"
#include "platform/win/write_fault_test_hook.h"

namespace {

constexpr std::uint32_t kCommitErrorLocation = MakeLocation(16, 8, 520);
constexpr int kDatabaseWriteError = 4791;

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

[[noreturn]] void ThrowCommitError(const std::string& path, int error) {
  throw XError(kCommitErrorLocation, -1,
               FormatResourceString(kDatabaseWriteError, path.c_str(), FileErrorText(error).c_str()));
}

// Forces a file's content (or a directory's entries) to the disk.
bool SyncPath(const std::string& path, bool directory) {
  if (!FileChangeAllowed()) {
    errno = EIO;
    return false;
  }
  int fd = ::open(path.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return false;
  int rc = ::fsync(fd);
  int error = errno;
  ::close(fd);
  errno = error;
  return rc == 0;
}

std::string DirectoryOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileTransBase::FileTransBase(const char* tempName, TempPlace place)
    : tempPath(place == kFullPath ? std::string(tempName) : HomePath(tempName)) {
  // A temporary file left by an interrupted rebuild must not lend its old bytes to this one.
  ::unlink(tempPath.c_str());
}

FileTransBase::~FileTransBase() {
  if (!committed) ::unlink(tempPath.c_str());
}

std::string FileTransBase::Commit(const std::string& livePath, const char* backupName,
                                  const std::function<void()>& beforeRename) {
  if (!SyncPath(tempPath, false)) ThrowCommitError(tempPath, errno);
  if (beforeRename) beforeRename();
  bool liveMoved = false;
  std::string backupPath;
  if (backupName && Exists(livePath)) {
    backupPath = HomePath(backupName);
    if (!FileChangeAllowed()) ThrowCommitError(backupPath, EIO);
    if (::unlink(backupPath.c_str()) != 0 && errno != ENOENT) ThrowCommitError(backupPath, errno);
    // A hard link keeps the live name in place; where links are not offered, the rename
    // leaves a moment without a live file that Recover repairs.
    if (!FileChangeAllowed()) ThrowCommitError(backupPath, EIO);
    if (::link(livePath.c_str(), backupPath.c_str()) != 0) {
      if (::rename(livePath.c_str(), backupPath.c_str()) != 0) ThrowCommitError(backupPath, errno);
      liveMoved = true;
    }
  }
  const bool renameAllowed = FileChangeAllowed();
  if (!renameAllowed || ::rename(tempPath.c_str(), livePath.c_str()) != 0) {
    int error = renameAllowed ? errno : EIO;
    if (liveMoved) ::rename(backupPath.c_str(), livePath.c_str());
    ThrowCommitError(livePath, error);
  }
  committed = true;
  // The new file is in place whatever happens here; syncing the directory only makes the
  // renames durable sooner.
  SyncPath(DirectoryOf(livePath), true);
  return livePath;
}

void FileTransBase::Recover(const std::string& livePath, const char* tempName, const char* backupName) {
  if (Exists(livePath) || !backupName) return;
  std::string backupPath = HomePath(backupName);
  if (!Exists(backupPath)) return;
  // The backup is made only after the temporary file reached the disk, so a temporary file
  // beside it is the complete new content; without one the backup is the newest copy.
  std::string tempPath = HomePath(tempName);
  if (Exists(tempPath)) {
    ::rename(tempPath.c_str(), livePath.c_str());
  } else if (::link(backupPath.c_str(), livePath.c_str()) != 0) {
    ::rename(backupPath.c_str(), livePath.c_str());
  }
}
