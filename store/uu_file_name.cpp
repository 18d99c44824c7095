/*
 * Cuts a name down to a short form and then claims a free file for it, letting the exclusive open
 * itself decide whether a name is taken. UuShortName gives at most one dot, which lets
 * CreateUuOutputFile split its name at the first one and put the number before the extension. The
 * descriptor comes back open, for the caller to close.
 */
#include "store/uu_file_name.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExtensionLength = 3;
constexpr char kUnnamed[] = "UNNAMED";

// The dot is not in the set, so a dot inside the name part is replaced as well; bytes from 128 up
// pass as they are.
bool IsAllowed(unsigned char c) {
  if (c >= 128) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  for (const char* p = "!#$%'()-@_`{}~"; *p; ++p)
    if (c == static_cast<unsigned char>(*p)) return true;
  return false;
}

std::string Cleaned(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  for (char& c : text)
    if (!IsAllowed(static_cast<unsigned char>(c))) c = '!';
  return text;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

}  // namespace

std::string UuShortName(const std::string& beginName) {
  std::string last = beginName;
  const std::size_t slash = last.find_last_of("/\\");
  if (slash != std::string::npos) last.erase(0, slash + 1);
  // Neither a hidden file nor a name of dots only.
  last.erase(0, last.find_first_not_of(". \t"));
  while (!last.empty() && (last.back() == ' ' || last.back() == '\t' || last.back() == '\r')) last.pop_back();
  std::string name = last;
  std::string extension;
  // The last dot splits: "archive.tar.gz" gives "archive!.gz", the name being cut to eight
  // characters before its remaining dot is replaced.
  const std::size_t dot = last.rfind('.');
  if (dot != std::string::npos) {
    name = last.substr(0, dot);
    extension = Cleaned(last.substr(dot + 1), kExtensionLength);
  }
  name = Cleaned(name, kNameLength);
  if (name.empty()) name = kUnnamed;
  return extension.empty() ? name : name + "." + extension;
}

int CreateUuOutputFile(const std::string& directory, const std::string& shortName, std::string& path) {
  const std::size_t dot = shortName.find('.');
  const std::string name = shortName.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : shortName.substr(dot);
  path = JoinPath(directory, shortName);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  // 1-9 after seven characters, 10-99 after six, 100-999 after five, 1000-9999 after four.
  for (unsigned n = 1, keep = 7, next = 10; fd < 0 && errno == EEXIST && n < 10000; ++n) {
    // The kept characters and the digits add up to eight: "PICTURES.JPG" goes to "PICTURE1.JPG",
    // then from 10 on "PICTUR10.JPG".
    if (n == next) {
      --keep;
      next *= 10;
    }
    char numbered[32];
    std::snprintf(numbered, sizeof numbered, "%.*s%u", static_cast<int>(keep), name.c_str(), n);
    path = JoinPath(directory, numbered + extension);
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  }
  return fd;
}
