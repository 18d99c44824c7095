// A path split on demand into drive, directory, name and extension. Paths are POSIX paths: '/'
// separates, there are no drives (the drive part is always empty), and no part is cut to a
// length: a shortened path would name another file.
#pragma once

#include <string>

class Filename {
 public:
  explicit Filename(const char* text = nullptr);
  void Assign(const Filename& other) { *this = other; }

  void SetPath(const char* text);
  const std::string& Path() const;

  const std::string& Drive() const;
  const std::string& Directory() const;  // with its trailing separator
  const std::string& Name() const;
  const std::string& Extension() const;  // with its dot
  const std::string& NameExt() const;
  std::string DirectoryPath() const;

  // Without drives a drive text has nothing to name: the drive part stays empty.
  void SetDrive(const char* text);
  // Null gives the current directory.
  void SetDirectory(const char* text);
  void SetName(const char* text);
  void SetExtension(const char* text);
  // Name and extension of the text; a directory in it is ignored.
  void SetNameExt(const char* text);
  // The drive and directory of the text (a separator added when it has none).
  void SetDirectoryPath(const char* text);

  bool HasDrive() const;
  bool HasDirectory() const;
  bool HasDriveOrDirectory() const;
  bool HasName() const;
  bool HasExtension() const;
  bool HasWildcards() const;

  // 0 nothing exists at the path, 1 a regular file, 2 anything else (a directory).
  int PathKind() const;

  const std::string& AbsolutePath() const;
  const std::string& AbsoluteDrive() const;
  const std::string& AbsoluteDirectory() const;

 private:
  enum SplitFlag { kWildcards = 1, kExtension = 2, kName = 4, kDirectory = 8, kDrive = 16 };

  void Split() const;
  // One of the parts, the path split first when needed.
  const std::string& SplitPart(const std::string& part) const;
  void Rebuild() const;
  void PartChanged();
  unsigned Flags() const;

  mutable std::string path_;
  mutable std::string drive_;
  mutable std::string directory_;
  mutable std::string name_;
  mutable std::string extension_;
  mutable std::string nameExt_;
  mutable std::string absolutePath_;
  mutable std::string absoluteDirectory_;
  mutable unsigned flags_ = 0;
  mutable bool pathCurrent_ = true;
  mutable bool partsCurrent_ = false;
  mutable bool flagsCurrent_ = false;
  mutable bool absolutePathDone_ = false;
  mutable bool absoluteDirectoryDone_ = false;
};

// The text with a separator added unless it already ends in one; null or empty gives "./".
std::string WithTrailingSlash(const char* text);
// The text without one trailing separator; null or empty gives an empty text. The root "/"
// stays "/", since an empty text would name the current directory instead.
std::string WithoutTrailingSlash(const char* text);

// A copy in which every character the mode does not allow in a file name becomes '!': modes 1-3
// use the long-name class, any other mode the short-name class.
std::string ReplaceBadFileChars(const char* text, int mode);

struct FilenameLimitsInfo {
  int nameCharMode;         // the mode for ReplaceBadFileChars
  unsigned maxNameExt;      // longest name with extension, terminator included
  unsigned maxPath;         // longest path, terminator included
};
FilenameLimitsInfo FilenameLimits(const char* directory);
