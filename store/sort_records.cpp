/*
 * Rearranges a database's records either as threads or by one flat key, and keeps the position map
 * and the thread sets in step. The flat path sorts places, moves the records, resets their thread
 * links and then remaps the sets. The remap comes last because PutRecordsInOrder fills the map it
 * reads.
 */
#include "store/sort_records.h"

#include <vector>

namespace {
bool IsFlatOrder(int order) { return order >= kSortSubject && order <= kSortLinesDescending; }
}  // namespace

void SortPlacesByOrder(int order, const BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count,
                       HeaderLineReader& lines) {
  switch (order) {
    case kSortSubject: SortByKey(lines, records, q, count, SubjectSortKey); break;
    case kSortAuthor: SortByKey(lines, records, q, count, AuthorSortKey); break;
    case kSortDateAscending: SortIndexes(q, count, records, CompareDateAscending); break;
    case kSortDateDescending: SortIndexes(q, count, records, CompareDateDescending); break;
    case kSortLinesAscending: SortIndexes(q, count, records, CompareLinesAscending); break;
    case kSortLinesDescending: SortIndexes(q, count, records, CompareLinesDescending); break;
    default: break;
  }
}

void SortArticleRecords(int order, BigArray<ArticleRec>& records, std::uint32_t count, BigArray<long>& map,
                        TriSet& threads, HeaderLineReader& lines, AncestorWalk& ancestors,
                        const ThreadOptions& options) {
  if (count <= 1) return;
  std::vector<std::uint32_t> q(count);
  // The flat sorts rearrange the places already in q, so it must start out holding each one once.
  for (std::uint32_t i = 1; i < count; ++i) q[i] = i;
  // The thread path fills the map and rebuilds the sets itself, so it returns before the remap
  // below.
  if (!IsFlatOrder(order)) {
    BuildThreads(records, q.data(), count, map, threads, ancestors, options);
    return;
  }
  SortPlacesByOrder(order, records, q.data(), count, lines);
  PutRecordsInOrder(records, q.data(), count, map);
  MakeEachArticleItsOwnThread(records, count);
  threads.Remap(map);
}
