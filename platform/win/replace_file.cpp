#include "platform/win/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/write_fault_test_hook.h"

namespace {

bool WriteAll(int fd, const std::string& text) {
  const std::size_t allowed = AllowedWriteBytes(text.size());
  std::size_t done = 0;
  while (done < allowed) {
    const ssize_t n = write(fd, text.data() + done, allowed - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return allowed == text.size();
}

}  // namespace

bool ReplaceFileContents(const std::string& path, const std::string& text) {
  struct stat old {};
  const bool existed = stat(path.c_str(), &old) == 0;
  // A device or directory under the name is not ours to replace.
  if (existed && !S_ISREG(old.st_mode)) return false;
  const std::string temp = path + ".~tmp";
  const mode_t mode = existed ? (old.st_mode & 07777) : 0666;
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  // The umask must not narrow the permissions of a file that already had them.
  bool ok = (!existed || fchmod(fd, mode) == 0) && WriteAll(fd, text) && FileChangeAllowed() && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok || !FileChangeAllowed() || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}
