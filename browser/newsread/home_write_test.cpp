#include "browser/newsread/home_write_test.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "browser/newsread/app_string_ids.h"
#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"

namespace {

constexpr int kHomeNotWritable = kMsgHomeNotWritable;
constexpr std::uint32_t kLocHomeNotWritable = MakeLocation(kLocProductApp, 60, 120);

// Exclusive creation under a name of this process: a user's own file is never opened, and a
// name already taken (left by another run) only moves on to the next one.
int CreateUniqueFile(std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = HomePath(("kolvi" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp").c_str());
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

void ProveHomeWritable() {
  std::string path;
  int fd = CreateUniqueFile(path);
  bool ok = fd >= 0;
  if (ok) {
    const char byte = 0;
    ok = ::write(fd, &byte, 1) == 1;
    ok = ::close(fd) == 0 && ok;
    ::unlink(path.c_str());
  }
  if (!ok) throw XError(kLocHomeNotWritable, kHomeNotWritable, FormatResourceString(kHomeNotWritable, HomePath("").c_str()));
}
