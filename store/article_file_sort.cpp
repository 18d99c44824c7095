#include "foundation/hour_glass.h"
#include "store/article_file.h"
#include "store/article_file_walks.h"
#include "store/sort_records.h"

void ArticleFile::SetSortOrder(int order, BigArray<long>& map) {
  HourGlass wait;
  const MemoryState before = SaveMemoryState();
  header.SortOrder = static_cast<std::uint16_t>(order);
  if ((header.SortOrderTag & ArticleFileHeader::kSortValidMask) == 0) header.SortOrderTag |= 0x2000;
  dirty = true;
  const std::uint32_t n = GetCount();
  if (n == 0) return;
  BigArray<ArticleRec> records(n + 1);
  if (!ReadAllRecords(records)) {
    // Records that cannot be read cannot be put in order: the database stays as it was.
    RestoreMemoryState(before);
    return;
  }
  ArticleFileLines lines(*this);
  // Records in no chosen order carry no thread depths, so they name no thread parents.
  StoredArticleWalk ancestors(*this, records, 1, n + 1);
  SortArticleRecords(order, records, n + 1, map, threads, lines, ancestors, ThreadOptions::FromSettings());
  unread.Remap(map);
  markedBodies.Remap(map);
  markedFiles.Remap(map);
  kept.Remap(map);
  RewriteIndexOrRestore(records, before);
}
