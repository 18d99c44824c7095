// The articles of one or more multipart files, each file's parts in order: what the attachment
// commands hand to the file task, and what the main window gets back for each file written.
// Each entry is an article position in its low 30 bits; bit 30 marks the part whose stored text
// names the file to launch, bit 31 the last part of one file's run.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/big_array.h"
#include "foundation/set_n.h"
#include "store/docmgr/doc_id.h"

struct RetrieveFilesInfo {
  static constexpr std::uint32_t kPositionMask = 0x3FFFFFFF;
  static constexpr std::uint32_t kMissingPart = kPositionMask;
  static constexpr std::uint32_t kFirstPart = 0x40000000;
  static constexpr std::uint32_t kLastPart = 0x80000000;

  RetrieveFilesInfo() = default;
  explicit RetrieveFilesInfo(std::vector<std::uint32_t> parts, const DocId& listId = DocId())
      : entries(std::move(parts)), list(listId) {}
  // The one file whose run starts at the index of the other, with bit 30 on its first entry.
  RetrieveFilesInfo(const RetrieveFilesInfo& other, int start);

  std::vector<std::uint32_t> entries;
  // The article list the positions belong to.
  DocId list;

  // Entries from the one at index up to and including the file's last part.
  int CountFileParts(int index) const;
  int CountFiles() const;
  // The highest position named, or -1 when none is.
  long HighestPosition() const;
  // The positions of every entry that names an article.
  SetN GetArticleSet() const;
  // From the index: the positions of one run (missing parts skipped) and the position of its
  // bit-30 entry (-1 when it has none); the index moves past the run. False at the end.
  bool NextFile(int& index, SetN& positions, long& launchPosition) const;
  // Follows a renumbering of the list: every entry keeps its article and its flags; an entry
  // whose article went becomes a missing part.
  void Renumber(const BigArray<long>& map);
};
