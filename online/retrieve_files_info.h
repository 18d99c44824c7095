// The articles of one or more multipart files, each file's parts in order: what the attachment
// commands hand to the file task, and what the main window gets back for each file written.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/set_n.h"

struct RetrieveFilesInfo {
  static constexpr std::uint32_t kPositionMask = 0x3FFFFFFF;
  static constexpr std::uint32_t kMissingPart = kPositionMask;
  static constexpr std::uint32_t kFirstPart = 0x40000000;
  static constexpr std::uint32_t kLastPart = 0x80000000;

  std::vector<std::uint32_t> entries;

  // Entries from the one at index up to and including the file's last part.
  int CountFileParts(int index) const;
  // The positions of every entry that names an article.
  SetN GetArticleSet() const;
};
