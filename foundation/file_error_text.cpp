/*
 * Turns errno values into readable texts, taken from the string resources where a message exists
 * and otherwise built around the number itself.
 */
#include "foundation/file_error_text.h"

#include <cerrno>

#include "foundation/resource_string.h"

namespace {

unsigned FileErrorMessage(int errorNumber) {
  switch (errorNumber) {
    case ENOENT: return 4697;
    case ENOTDIR: return 4698;
    case EACCES:
    case EPERM:
    case EROFS: return 4690;
    case EBADF: return 4691;
    case ENODEV:
    case ENXIO: return 4695;
    case EMFILE:
    case ENFILE: return 4693;
    case ENOSPC:
    case EDQUOT: return 4699;
    case EIO: return 4692;
    // Zero means no message: on Linux, EEXIST becomes "DOS error 17".
    default: return 0;
  }
}

}  // namespace

std::string FileErrorText(int errorNumber) {
  unsigned id = FileErrorMessage(errorNumber);
  return id ? ResourceString(id) : FormatString("DOS error %d", errorNumber);
}

std::string LastFileErrorText() { return FileErrorText(errno); }
