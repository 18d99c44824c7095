/*
 * Turns filters, folders and typed names into plain data, with no state kept between calls. The
 * patterns that ParseFileFilter splits out are handed to ListFolder, which tests each visible
 * entry that is not a folder through MatchesFilePattern. IsFolder, IsFile and ListFolder ask the
 * file system; the other path functions work on the text alone, so their results need not exist on
 * disk. Failures show as false or an empty listing, not as errors.
 */
#include "platform/win/file_dialog_model.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win/text_case.h"

std::vector<FileType> ParseFileFilter(const char* filter) {
  std::vector<FileType> types;
  for (const char* p = filter; p && *p;) {
    FileType type;
    type.description = p;
    p += std::strlen(p) + 1;
    std::string patterns = p;
    // With no pattern string p already stands on the final zero; staying there ends the loop
    // instead of stepping past the list.
    if (*p) p += std::strlen(p) + 1;
    std::size_t start = 0;
    while (start <= patterns.size()) {
      std::size_t end = patterns.find(';', start);
      std::string one = patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
      // Leading blanks go, so "*.c; *.h" gives "*.c" and "*.h"; a part of blanks alone becomes
      // empty and is dropped.
      one.erase(0, one.find_first_not_of(' '));
      if (!one.empty()) type.patterns.push_back(one);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    types.push_back(std::move(type));
  }
  return types;
}

bool MatchesFilePattern(const std::string& name, const std::string& pattern) {
  // fnmatch would demand a dot for "*.*" and so miss a name such as "Makefile".
  if (pattern == "*.*" || pattern == "*") return true;
  return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

namespace {

void SortNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = AnsiCompareNoCase(a, b);
    // Names that differ only in case are ordered by their bytes, which keeps the order fixed from
    // one listing to the next.
    return c != 0 ? c < 0 : a < b;
  });
}

}  // namespace

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& patterns) {
  FolderListing listing;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return listing;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // This also drops the "." and ".." entries that readdir returns.
    if (name.empty() || name[0] == '.') continue;
    std::string path = folder == "/" ? "/" + name : folder + "/" + name;
    if (IsFolder(path)) {
      listing.folders.push_back(name);
    } else if (std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return MatchesFilePattern(name, p); })) {
      listing.files.push_back(name);
    }
  }
  closedir(dir);
  SortNames(listing.files);
  SortNames(listing.folders);
  return listing;
}

std::string NormalFolder(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") {
      // A ".." at the root is ignored: "/a/../../b/" becomes "/b".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string normal;
  for (const std::string& part : parts) normal += "/" + part;
  return normal.empty() ? "/" : normal;
}

std::string ResolveTypedPath(const std::string& folder, const std::string& typed) {
  // Only a lone "~" or "~/..." means home; "~x" is an ordinary name in the folder.
  if (typed.rfind("~", 0) == 0 && (typed.size() == 1 || typed[1] == '/')) {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "/") + typed.substr(1);
  }
  if (!typed.empty() && typed[0] == '/') return typed;
  return folder == "/" ? "/" + typed : folder + "/" + typed;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const std::string& name) {
  std::size_t dot = name.rfind('.');
  return dot != std::string::npos && dot > 0;
}

std::vector<std::string> FolderChain(const std::string& folder) {
  std::vector<std::string> chain{"/"};
  std::string normal = NormalFolder(folder);
  for (std::size_t i = 1; i <= normal.size(); ++i)
    if (i == normal.size() || normal[i] == '/')
      if (i > 1) chain.push_back(normal.substr(0, i));
  return chain;
}
