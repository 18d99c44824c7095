/*
 * Reads the working directory into a buffer that doubles until the path fits.
 */
#include "foundation/current_dir.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "foundation/filename.h"

bool ReadWorkingDirectory(std::string& directory) {
  std::vector<char> buffer(256);
  while (!getcwd(buffer.data(), buffer.size())) {
    // Only ERANGE means that the buffer is too small, so other errors end the loop.
    if (errno != ERANGE) return false;
    buffer.resize(buffer.size() * 2);
  }
  directory = buffer.data();
  return true;
}

std::string GetCurrentDir() {
  std::string directory;
  return WithTrailingSlash(ReadWorkingDirectory(directory) ? directory.c_str() : nullptr);
}
