#include "online/retrieve_files_info.h"

int RetrieveFilesInfo::CountFileParts(int index) const {
  int n = 0;
  for (std::size_t i = static_cast<std::size_t>(index); i < entries.size(); ++i) {
    ++n;
    if (entries[i] & kLastPart) break;
  }
  return n;
}

SetN RetrieveFilesInfo::GetArticleSet() const {
  SetN set;
  for (std::uint32_t entry : entries)
    if ((entry & kPositionMask) != kMissingPart) set.Set(entry & kPositionMask);
  return set;
}
