/*
 * Takes the file's size once and tests the head numbers against it without reading any block; a
 * file that cannot be examined counts as incomplete.
 */
#include "store/compaction_copy.h"

#include <sys/stat.h>

#include <algorithm>

#include "foundation/blk_file.h"

bool CopyHoldsBlocks(const std::string& path, const std::vector<std::uint32_t>& heads) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  const auto bytes = static_cast<std::uint64_t>(status.st_size);
  return std::all_of(heads.begin(), heads.end(),
                     [bytes](std::uint32_t head) { return BlkFile::IsValidBlockOf(head, bytes); });
}
