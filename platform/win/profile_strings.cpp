/*
 * Reads and writes INI settings through a cache of parsed files, keyed by path. A read first
 * compares the file's stat data with the cached one and parses again only after a change, then
 * copies the value or a list of names into the caller's buffer. A write edits a copy of the parsed
 * document, replaces the file and refreshes the cache. The cache has no lock here, so calls must
 * not overlap.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "platform/win/ini_document.h"
#include "platform/win/profile_internal.h"
#include "platform/win/replace_file.h"
#include "platform/win/windows.h"

namespace {

struct CachedFile {
  IniDocument doc;
  struct stat info {};
  bool exists = false;
};

std::map<std::string, CachedFile>& Cache() {
  static std::map<std::string, CachedFile> cache;
  return cache;
}

// Inode and device reveal a file that was replaced, size and the nanosecond time one that was
// rewritten in place.
bool SameStat(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_dev == b.st_dev && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Returns false on a read error too, though text may then already hold part of the file.
bool ReadWhole(const std::string& path, std::string& text) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return n == 0;
}

}  // namespace

// The pointer leads into the cache. Loading other paths leaves it valid, but another load of the
// same path may replace or empty the document behind it.
const IniDocument* LoadIniFile(const std::string& path) {
  CachedFile& entry = Cache()[path];
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    entry = CachedFile{};
    return nullptr;
  }
  if (entry.exists && SameStat(entry.info, info)) return &entry.doc;
  std::string text;
  if (!ReadWhole(path, text)) {
    entry = CachedFile{};
    return nullptr;
  }
  entry.doc = IniDocument::Parse(text);
  // This stat was taken before the read, so a change made in between shows up as a difference on
  // the next call.
  entry.info = info;
  entry.exists = true;
  return &entry.doc;
}

// Returns the length copied without the final zero: "hello" in 4 bytes becomes "hel" and returns
// 3.
int CopyProfileValue(const std::string& value, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  int n = std::min<int>(static_cast<int>(value.size()), size - 1);
  std::memcpy(buffer, value.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

// Writes each name with its zero, then one more zero. With 8 bytes, "abc" and "def" become "abc",
// zero, "de", zero, zero, and the result is 6, that is size - 2.
int CopyProfileList(const std::vector<std::string>& names, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The cutting branch below writes at size - 2, which would lie before a buffer of one byte.
  if (size == 1) {
    buffer[0] = 0;
    return 0;
  }
  int used = 0;
  for (const std::string& name : names) {
    int room = size - 1 - used;  // one byte stays for the list's final zero
    if (static_cast<int>(name.size()) + 1 > room) {
      // The last name is cut and the list ends with two zeros, as Windows does.
      int n = std::max(0, room - 1);
      std::memcpy(buffer + used, name.data(), static_cast<std::size_t>(n));
      buffer[size - 2] = 0;
      buffer[size - 1] = 0;
      return size - 2;
    }
    std::memcpy(buffer + used, name.data(), name.size());
    used += static_cast<int>(name.size());
    buffer[used++] = 0;
  }
  buffer[used] = 0;
  // An empty list also ends with two zeros when there is room.
  if (used == 0 && size > 1) buffer[1] = 0;
  return used;
}

// Removes one matching pair only; a lone quote or two different ones stay.
std::string StripProfileQuotes(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// A null section lists the sections and a null key lists the section's keys. A stored value loses
// its quotes; the default keeps them but loses trailing blanks.
int ReadProfileString(const IniDocument* doc, LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                      LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  if (!section) return CopyProfileList(doc ? doc->Sections() : std::vector<std::string>{}, buffer, size);
  if (!key) return CopyProfileList(doc ? doc->Keys(section) : std::vector<std::string>{}, buffer, size);
  if (doc)
    if (auto value = doc->Value(section, key)) return CopyProfileValue(StripProfileQuotes(*value), buffer, size);
  std::string fallback = defaultValue ? defaultValue : "";
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t')) fallback.pop_back();
  return CopyProfileValue(fallback, buffer, size);
}

// Reads digits up to the first other character: "12abc" gives 12 and "abc" gives 0. The default
// serves empty text only. A negative number wraps, so "-1" gives 0xFFFFFFFF.
UINT ProfileIntFromText(const std::string& text, int defaultValue) {
  if (text.empty()) return static_cast<UINT>(defaultValue);
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    i = 1;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping at every digit keeps a long row of digits from overflowing the sum.
    if (value > 0xFFFFFFFFLL) value = 0xFFFFFFFFLL;
  }
  return static_cast<UINT>(negative ? -value : value);
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName) {
  const IniDocument* doc = fileName ? LoadIniFile(fileName) : nullptr;
  return ReadProfileString(doc, section, key, defaultValue, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  if (!section || !key || !fileName) return static_cast<UINT>(defaultValue);
  const IniDocument* doc = LoadIniFile(fileName);
  auto value = doc ? doc->Value(section, key) : std::nullopt;
  if (!value) return static_cast<UINT>(defaultValue);
  return ProfileIntFromText(StripProfileQuotes(*value), defaultValue);
}

// A null key removes the whole section, a null value only the key.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!fileName) return FALSE;
  // Every write goes to the disk at once; the flush request has nothing left to do.
  if (!section) return (!key && !value) ? TRUE : FALSE;
  auto unsafe = [](LPCSTR s, const char* forbidden) { return s && std::strpbrk(s, forbidden); };
  // A line break would turn one value into lines of its own; a bracket or '=' would move a name.
  if (unsafe(section, "\r\n]") || unsafe(key, "\r\n=") || unsafe(value, "\r\n")) return FALSE;
  std::string path = fileName;
  const IniDocument* current = LoadIniFile(path);
  // Editing a copy leaves the cached document matching the disk if the write fails.
  IniDocument doc = current ? *current : IniDocument{};
  if (!key)
    doc.RemoveSection(section);
  else if (!value)
    doc.RemoveKey(section, key);
  else
    doc.Set(section, key, value);
  if (!ReplaceFileContents(path, doc.Serialize())) return FALSE;
  LoadIniFile(path);
  return TRUE;
}
