// The new data file that a compaction writes beside the old one: removed at the start, in case an
// earlier run left one, and again when the object goes unless the compaction committed it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// Whether the copy at the path holds every head block that the committed index names: a copy
// left alone after the commit does, one cut short by damage does not and must not replace the
// data file.
bool CopyHoldsBlocks(const std::string& path, const std::vector<std::uint32_t>& heads);

class CompactionCopy {
 public:
  explicit CompactionCopy(std::string path) : path(std::move(path)) { std::remove(this->path.c_str()); }
  ~CompactionCopy() {
    if (!released) std::remove(path.c_str());
  }
  CompactionCopy(const CompactionCopy&) = delete;
  CompactionCopy& operator=(const CompactionCopy&) = delete;

  const std::string& Path() const { return path; }
  // After the commit point the file holds the only copy of the data the index names.
  void Release() { released = true; }

 private:
  std::string path;
  bool released = false;
};
