/*
 * Keeps a path both as whole text and as parts, and converts between them only when needed.
 * SetPath makes the parts stale and a part setter makes the text stale; the getters then call
 * Split or Rebuild, which is why const methods change the cached fields. Absolute forms are cached
 * in the same way. The free functions handle trailing slashes, characters unfit for file names and
 * the system's length limits.
 */
#include "foundation/filename.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "foundation/current_dir.h"

namespace {

const std::string kNoDrive;

struct SplitPath {
  std::string directory;
  std::string name;
  std::string extension;
};

// Directory up to and including the last '/', name up to the last dot, extension from it. A
// leading dot starts a hidden name, not an extension, and "." and ".." are names.
SplitPath SplitText(const std::string& path) {
  // "/home/mail.tar.gz" gives "/home/", "mail.tar" and ".gz"; "notes." gives "notes" and ".".
  SplitPath parts;
  std::size_t slash = path.rfind('/');
  std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  parts.directory = path.substr(0, nameStart);
  std::string rest = path.substr(nameStart);
  std::size_t dot = rest.rfind('.');
  // A dot at 0 covers both ".profile" and "."; ".." needs its own test because its last dot is at
  // 1.
  if (dot == std::string::npos || dot == 0 || rest == "..") {
    parts.name = rest;
  } else {
    parts.name = rest.substr(0, dot);
    parts.extension = rest.substr(dot);
  }
  return parts;
}

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

Filename::Filename(const char* text) { SetPath(text); }

void Filename::SetPath(const char* text) {
  path_ = Text(text);
  pathCurrent_ = true;
  partsCurrent_ = false;
  flagsCurrent_ = false;
  absolutePathDone_ = false;
  absoluteDirectoryDone_ = false;
}

// Reads path_, so the text must be current before this runs. The drive is left empty and kDrive is
// never set here.
void Filename::Split() const {
  SplitPath parts = SplitText(path_);
  drive_.clear();
  directory_ = std::move(parts.directory);
  name_ = std::move(parts.name);
  extension_ = std::move(parts.extension);
  flags_ = 0;
  if (name_.find_first_of("*?") != std::string::npos || extension_.find_first_of("*?") != std::string::npos)
    flags_ |= kWildcards;
  if (!extension_.empty()) flags_ |= kExtension;
  if (!name_.empty()) flags_ |= kName;
  if (!directory_.empty()) flags_ |= kDirectory;
  partsCurrent_ = true;
  flagsCurrent_ = true;
}

// Joins the parts, inserting the separator after the directory and the dot before the
// extension when they are missing.
void Filename::Rebuild() const {
  std::string path = drive_ + directory_;
  // "docs", "a" and "txt" give "docs/a.txt". An empty directory gets no slash, as that would move
  // a bare name to the root.
  if (!directory_.empty() && directory_.back() != '/') path += '/';
  path += name_;
  if (!extension_.empty() && extension_.front() != '.') path += '.';
  path += extension_;
  path_ = std::move(path);
  pathCurrent_ = true;
}

const std::string& Filename::Path() const {
  if (!pathCurrent_) Rebuild();
  return path_;
}

// The argument refers to one of this object's own fields, so the reference returned shows what
// Split has just put there.
const std::string& Filename::SplitPart(const std::string& part) const {
  if (!partsCurrent_) Split();
  return part;
}

const std::string& Filename::Drive() const { return SplitPart(drive_); }
const std::string& Filename::Directory() const { return SplitPart(directory_); }
const std::string& Filename::Name() const { return SplitPart(name_); }
const std::string& Filename::Extension() const { return SplitPart(extension_); }

const std::string& Filename::NameExt() const {
  // The result is kept in a field, so the next call changes the text behind a reference returned
  // earlier.
  nameExt_ = Name() + Extension();
  return nameExt_;
}

std::string Filename::DirectoryPath() const { return Drive() + Directory(); }

// A part setter works on current parts and leaves the path and everything derived from it stale.
void Filename::PartChanged() {
  // partsCurrent_ stays true: the parts are now the only source from which Rebuild can make the
  // path.
  pathCurrent_ = false;
  flagsCurrent_ = false;
  absolutePathDone_ = false;
  absoluteDirectoryDone_ = false;
}

void Filename::SetDrive(const char*) {
  // Each part setter splits first, because the other parts must be taken from the path before
  // PartChanged declares it stale.
  if (!partsCurrent_) Split();
  drive_.clear();
  PartChanged();
}

void Filename::SetDirectory(const char* text) {
  if (!partsCurrent_) Split();
  // Null selects the current directory, while an empty text removes the directory.
  directory_ = text ? std::string(text) : GetCurrentDir();
  PartChanged();
}

void Filename::SetName(const char* text) {
  if (!partsCurrent_) Split();
  name_ = Text(text);
  PartChanged();
}

void Filename::SetExtension(const char* text) {
  if (!partsCurrent_) Split();
  extension_ = Text(text);
  PartChanged();
}

void Filename::SetNameExt(const char* text) {
  if (!partsCurrent_) Split();
  // A directory within the text is ignored: "x/a.txt" sets only "a" and ".txt".
  SplitPath parts = SplitText(Text(text));
  name_ = std::move(parts.name);
  extension_ = std::move(parts.extension);
  PartChanged();
}

void Filename::SetDirectoryPath(const char* text) {
  if (!partsCurrent_) Split();
  drive_.clear();
  // The slash is added before splitting so that the last component counts as a directory:
  // "/var/log" gives "/var/log/", not "/var/" with "log" left over as a name. Null or empty text
  // gives "./".
  directory_ = SplitText(WithTrailingSlash(text)).directory;
  PartChanged();
}

unsigned Filename::Flags() const {
  if (!flagsCurrent_) {
    // Joining and splitting again can move text between parts: after SetName("a.b") with no
    // extension, the name becomes "a" and the extension ".b".
    if (!pathCurrent_) Rebuild();
    Split();
  }
  return flags_;
}

bool Filename::HasDrive() const { return Flags() & kDrive; }
bool Filename::HasDirectory() const { return Flags() & kDirectory; }
bool Filename::HasDriveOrDirectory() const { return Flags() & (kDrive | kDirectory); }
bool Filename::HasName() const { return Flags() & kName; }
bool Filename::HasExtension() const { return Flags() & kExtension; }
bool Filename::HasWildcards() const { return Flags() & kWildcards; }

// Returns 0 when stat fails, 1 for a regular file and 2 for anything else, such as a directory.
// Symbolic links are followed.
int Filename::PathKind() const {
  struct stat status;
  if (stat(Path().c_str(), &status) != 0) return 0;
  return S_ISREG(status.st_mode) ? 1 : 2;
}

// A relative path is put after the working directory; when that cannot be read the path stays
// relative, which still names the same file.
const std::string& Filename::AbsolutePath() const {
  // The result is kept until the path or a part is set, so a later change of the working directory
  // does not show in it.
  if (!absolutePathDone_) {
    const std::string& path = Path();
    std::string directory;
    if (!path.empty() && path.front() == '/')
      absolutePath_ = path;
    else if (ReadWorkingDirectory(directory))
      absolutePath_ = WithTrailingSlash(directory.c_str()) + path;
    else
      absolutePath_ = path;
    absolutePathDone_ = true;
  }
  return absolutePath_;
}

const std::string& Filename::AbsoluteDrive() const { return kNoDrive; }

const std::string& Filename::AbsoluteDirectory() const {
  if (!absoluteDirectoryDone_) {
    absoluteDirectory_ = SplitText(AbsolutePath()).directory;
    absoluteDirectoryDone_ = true;
  }
  return absoluteDirectory_;
}

std::string WithTrailingSlash(const char* text) {
  // "./" keeps a name appended to the result in the working directory; a lone "/" would put it in
  // the root.
  if (!text || !*text) return "./";
  std::string result(text);
  if (result.back() != '/') result += '/';
  return result;
}

std::string WithoutTrailingSlash(const char* text) {
  std::string result = Text(text);
  // The root "/" keeps its slash, and just one slash is removed: "a//" becomes "a/".
  if (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

namespace {

bool ShortNameChar(unsigned char c) {
  return c == '!' || (c >= '#' && c <= '%') || (c >= '\'' && c <= ')') || c == '-' || (c >= '0' && c <= '9') ||
         (c >= 64 && c <= 90) || (c >= '_' && c <= '{') || (c >= '}' && c <= '~') || c >= 128;
}

// Unlike the short set, this one admits the space, the dot and characters such as '+', ',' and
// '='. Both refuse '/', '*', '?' and control characters.
bool LongNameChar(unsigned char c) {
  return c == ' ' || c == '!' || (c >= '#' && c <= ')') || (c >= '+' && c <= '.') || (c >= '0' && c <= '9') ||
         c == ';' || c == '=' || (c >= 64 && c <= 91) || (c >= ']' && c <= '{') || (c >= '}' && c <= '~') ||
         c >= 128;
}

}  // namespace

std::string ReplaceBadFileChars(const char* text, int mode) {
  // In modes 1 to 3 "a b.txt" stays as it is; in other modes it becomes "a!b!txt", since the short
  // set has no dot. Bytes from 128 up pass in both, so UTF-8 text stays intact.
  bool longNames = mode >= 1 && mode <= 3;
  std::string result = Text(text);
  for (char& c : result) {
    auto u = static_cast<unsigned char>(c);
    if (!(longNames ? LongNameChar(u) : ShortNameChar(u))) c = '!';
  }
  return result;
}

FilenameLimitsInfo FilenameLimits(const char* directory) {
  const char* where = directory && *directory ? directory : ".";
  long nameMax = pathconf(where, _PC_NAME_MAX);
  long pathMax = pathconf(where, _PC_PATH_MAX);
  // pathconf gives -1 for an error or when there is no fixed limit, and the constants then serve
  // instead. The name limit leaves out the terminating zero, hence the 1 added (255 becomes 256);
  // the path limit already includes it.
  return {1, nameMax > 0 ? static_cast<unsigned>(nameMax) + 1 : NAME_MAX + 1,
          pathMax > 0 ? static_cast<unsigned>(pathMax) : PATH_MAX};
}
