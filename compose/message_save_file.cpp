/*
 * Writes a file through a POSIX descriptor so that a failed save can be undone. Open picks the
 * mode, and an empty tempPath stands for appending from then on. After Open come the Write calls
 * and then Finish; a system error in Write or Finish leads to Abandon, which cuts back the
 * appended file or removes the temporary one.
 */
#include "compose/message_save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string ErrorText(int code) { return std::strerror(code); }

}  // namespace

MessageSaveFile::~MessageSaveFile() { Abandon(); }

bool MessageSaveFile::Open(const std::string& target, bool append, std::string& error) {
  path = target;
  if (append) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
      error = ErrorText(errno);
      return false;
    }
    struct stat st{};
    oldEnd = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    return true;
  }
  struct stat st{};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".kolvi-XXXXXX";
  // mkstemp changes the name in place, so it needs a writable buffer with the terminating zero,
  // which sizeof includes. A target "dir/mail" gives "dir/mail.kolvi-XXXXXX"; staying in the same
  // folder lets rename work within one file system.
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = ErrorText(errno);
    return false;
  }
  tempPath = name.data();
  // The replaced file keeps its permissions; a new one gets the usual ones.
  ::fchmod(fd, exists ? (st.st_mode & 07777) : 0644);
  return true;
}

bool MessageSaveFile::Write(const std::string& bytes, std::string& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so the loop goes on from done. An interrupted call is
    // repeated, and an answer of 0 is reported as a full disk.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = ErrorText(n < 0 ? errno : ENOSPC);
      Abandon();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool MessageSaveFile::Finish(std::string& error) {
  if (fd < 0) return false;
  const int closed = ::close(fd);
  const int closeError = errno;
  // Cleared before Abandon can run, so the descriptor is not closed twice.
  fd = -1;
  // Some write errors are reported only by close, so the rename has to wait for its answer.
  if (closed != 0) {
    error = ErrorText(closeError);
    Abandon();
    return false;
  }
  if (!tempPath.empty() && ::rename(tempPath.c_str(), path.c_str()) != 0) {
    error = ErrorText(errno);
    Abandon();
    return false;
  }
  tempPath.clear();
  // An empty path tells the destructor's Abandon that the save is done; otherwise it would cut an
  // appended file back to oldEnd.
  path.clear();
  return true;
}

void MessageSaveFile::Abandon() {
  if (tempPath.empty() && !path.empty()) {
    // After a failed close there is no descriptor left, so the file is cut by its name.
    const int cut = fd >= 0 ? ::ftruncate(fd, oldEnd) : ::truncate(path.c_str(), oldEnd);
    // When the system refuses, the messages written so far stay after the old end.
    static_cast<void>(cut);
  }
  if (fd >= 0) ::close(fd);
  fd = -1;
  if (!tempPath.empty()) ::unlink(tempPath.c_str());
  tempPath.clear();
  path.clear();
}
