// A fresh directory for one test, removed with everything in it when the test ends.
#pragma once

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory with a trailing '/'.
  const std::string& Path() const { return path; }
  // The directory without the trailing '/'.
  std::string Dir() const { return path.substr(0, path.size() - 1); }
  // The directory followed by the name.
  std::string File(const std::string& name) const { return path + name; }

 private:
  std::string path;
};

// Whole-file helpers for fixtures and golden comparisons.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
bool PathExists(const std::string& path);
