/*
 * Answers DOS-style file requests with POSIX calls. A wildcard matcher filters a directory scan,
 * which derives DOS attribute bits from each entry's type, name and write access and packs its
 * local change time into two 16-bit words. The text reader pulls raw chunks into a buffer and
 * hands out bytes with CR LF folded to LF. Reading by line goes through the same byte path as
 * reading by block, so the two can be mixed on one open file.
 */
#include "platform/win/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "platform/win/text_case.h"

namespace {

// Walks both strings together and calls itself at a star to try each remaining suffix of the name.
// For "a*c" and "abc" the star tries "bc", which fails, then "c", which matches.
bool Match(const char* p, const char* n) {
  for (; *p; ++p, ++n) {
    if (*p == '*') {
      while (p[1] == '*') ++p;
      if (!p[1]) return true;
      for (const char* rest = n; *rest; ++rest)
        if (Match(p + 1, rest)) return true;
      return Match(p + 1, n + std::strlen(n));
    }
    // The name ended before the pattern did; without this test "?" would step past the terminator.
    if (!*n) return false;
    if (*p != '?' && AnsiToUpperChar(static_cast<unsigned char>(*p)) != AnsiToUpperChar(static_cast<unsigned char>(*n)))
      return false;
  }
  return *n == 0;
}

void FillDateTime(time_t when, WORD& date, WORD& time) {
  tm local{};
  localtime_r(&when, &local);
  DosDate d;
  d.day = static_cast<BYTE>(local.tm_mday);
  d.month = static_cast<BYTE>(local.tm_mon + 1);
  d.year = static_cast<WORD>(local.tm_year + 1900);
  DosTime t;
  t.hour = static_cast<BYTE>(local.tm_hour);
  t.minute = static_cast<BYTE>(local.tm_min);
  t.second = static_cast<BYTE>(local.tm_sec);
  date = PackDosDate(d);
  time = PackDosTime(t);
}

}  // namespace

bool MatchDosPattern(const char* pattern, const char* name) {
  if (!pattern || !name) return false;
  std::string p = pattern;
  // "name." means "no extension" and "*.*" means everything, as on DOS.
  if (!std::strchr(name, '.') && p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && Match(p.substr(0, p.size() - 2).c_str(), name))
    return true;
  // "README." matches the file "README" once its dot is dropped. A name with a dot keeps the
  // pattern as it is, so "A." does not match "a.txt".
  if (!p.empty() && p.back() == '.' && !std::strchr(name, '.')) p.pop_back();
  return Match(p.c_str(), name);
}

std::vector<DosFindEntry> FindFiles(const char* pathPattern, unsigned attrib) {
  std::vector<DosFindEntry> found;
  if (!pathPattern) return found;
  std::string path = pathPattern;
  std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* d = opendir(dir.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    const char* name = e->d_name;
    if (!std::strcmp(name, ".") || !std::strcmp(name, "..")) continue;
    if (!MatchDosPattern(pattern.c_str(), name)) continue;
    struct stat st {};
    // Links are followed, so a link to a directory counts as a directory.
    if (fstatat(dirfd(d), name, &st, 0) != 0) continue;  // a dangling link is no file
    DosFindEntry entry;
    entry.name = name;
    if (S_ISDIR(st.st_mode))
      entry.attrib |= A_SUBDIR;
    else if (!S_ISREG(st.st_mode))
      entry.attrib |= A_SYSTEM;
    if (name[0] == '.') entry.attrib |= A_HIDDEN;
    if (faccessat(dirfd(d), name, W_OK, 0) != 0) entry.attrib |= A_RDONLY;
    // Read-only is left out of the mask and so never hides an entry. A directory named ".x" has
    // both 0x10 and 0x02 and needs both bits in attrib.
    unsigned special = entry.attrib & (A_SUBDIR | A_HIDDEN | A_SYSTEM);
    if ((special & ~attrib) != 0) continue;
    entry.size = st.st_size >= 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<std::uint32_t>(st.st_size);
    FillDateTime(st.st_mtime, entry.date, entry.time);
    found.push_back(std::move(entry));
  }
  closedir(d);
  std::sort(found.begin(), found.end(), [](const DosFindEntry& a, const DosFindEntry& b) { return a.name < b.name; });
  return found;
}

bool GetDiskFreeBytes(const char* path, std::uint64_t& freeBytes) {
  struct statvfs fs {};
  if (!path || statvfs(*path ? path : ".", &fs) != 0) return false;
  freeBytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
  return true;
}

void GetDosDateTime(DosDate& date, DosTime& time) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  date.day = static_cast<BYTE>(local.tm_mday);
  date.month = static_cast<BYTE>(local.tm_mon + 1);
  date.year = static_cast<WORD>(local.tm_year + 1900);
  date.dayOfWeek = static_cast<BYTE>(local.tm_wday);
  time.hour = static_cast<BYTE>(local.tm_hour);
  time.minute = static_cast<BYTE>(local.tm_min);
  time.second = static_cast<BYTE>(local.tm_sec);
  time.hsecond = static_cast<BYTE>(now.tv_nsec / 10000000);
}

WORD PackDosDate(const DosDate& date) {
  // The clamp keeps the year within its 7 bits. 15 March 1996 packs as 16 << 9 | 3 << 5 | 15 =
  // 8303.
  int year = std::clamp(static_cast<int>(date.year), 1980, 2107) - 1980;
  return static_cast<WORD>((year << 9) | ((date.month & 0x0F) << 5) | (date.day & 0x1F));
}

WORD PackDosTime(const DosTime& time) {
  return static_cast<WORD>(((time.hour & 0x1F) << 11) | ((time.minute & 0x3F) << 5) | ((time.second / 2) & 0x1F));
}

TextModeReader::~TextModeReader() { Close(); }

bool TextModeReader::Open(const char* path) {
  Close();
  fd_ = path ? open(path, O_RDONLY | O_CLOEXEC) : -1;
  struct stat st {};
  // A directory can be opened for reading but not read, so it is refused here.
  if (fd_ >= 0 && (fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode))) Close();
  return fd_ >= 0;
}

void TextModeReader::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  buffer_.clear();
  pos_ = 0;
  eof_ = false;
  failed_ = false;
}

// Appends the next chunk of the file; false at its end or on an error.
bool TextModeReader::Fill() {
  if (fd_ < 0 || eof_) return false;
  // Only consumed bytes go. A CR still waiting at pos_ moves to the front, and the new chunk lands
  // right behind it.
  buffer_.erase(0, pos_);
  pos_ = 0;
  char chunk[16384];
  ssize_t n = read(fd_, chunk, sizeof chunk);
  if (n <= 0) {
    failed_ = n < 0;
    // An error also ends the reading, so no later call retries it; failed_ stays set until Close.
    eof_ = true;
    return false;
  }
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

long TextModeReader::Read(char* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    if (pos_ >= buffer_.size()) {
      if (!Fill()) break;
      continue;
    }
    char c = buffer_[pos_];
    if (c == '\r') {
      // Whether LF follows may only show in the next chunk.
      if (pos_ + 1 >= buffer_.size() && Fill()) continue;
      if (pos_ + 1 < buffer_.size() && buffer_[pos_ + 1] == '\n') {
        ++pos_;
        continue;
      }
    }
    out[done++] = c;
    ++pos_;
  }
  // Bytes read before an error are handed out first; the next call then answers -1.
  if (failed_ && done == 0) return -1;
  return static_cast<long>(done);
}

bool TextModeReader::ReadLine(std::string& line) {
  line.clear();
  char c;
  bool any = false;
  while (Read(&c, 1) == 1) {
    any = true;
    if (c == '\n') return true;
    line += c;
  }
  // A last line without LF still counts as a line.
  return any && !failed_;
}
