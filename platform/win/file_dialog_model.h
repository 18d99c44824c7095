// What the file dialogs know without a window: the file types of a filter, matching names to
// their patterns, folder listings and what a typed name means. Internal to platform/*.cpp.
#pragma once

#include <string>
#include <vector>

struct FileType {
  std::string description;
  std::vector<std::string> patterns;  // "*.txt"; several were separated by ';'
};

// The pairs of a filter (description, zero, patterns, zero ... and a final zero).
std::vector<FileType> ParseFileFilter(const char* filter);
// A pattern of the DOS kind: '*' and '?', without regard to case; "*.*" matches every name.
bool MatchesFilePattern(const std::string& name, const std::string& pattern);

struct FolderListing {
  std::vector<std::string> files;    // names that match the patterns, sorted without regard to case
  std::vector<std::string> folders;  // subfolder names, sorted likewise; hidden ones left out
};
FolderListing ListFolder(const std::string& folder, const std::vector<std::string>& patterns);

// A folder path without a trailing '/' (except the root), with "." and ".." parts resolved.
std::string NormalFolder(const std::string& path);
// The typed text against the current folder: an absolute path stays, "~" is the home folder.
std::string ResolveTypedPath(const std::string& folder, const std::string& typed);
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
// The folder part (without a trailing '/'), the name part, and whether the name has an extension.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
bool HasExtension(const std::string& name);
// The ancestors of a folder from the root down, the folder last.
std::vector<std::string> FolderChain(const std::string& folder);
