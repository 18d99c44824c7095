/*
 * Orders articles in two steps: a comparison sorts an array of record places, then the records are
 * moved to match it. Places count from 1, so entry 0 of q is never used and count is one more than
 * the number of records. PutRecordsInOrder needs a q that holds each of 1 .. count - 1 once, since
 * it follows q as a permutation.
 */
#include "store/sort_orders.h"

#include <algorithm>
#include <vector>

namespace {
template <class T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

int CompareDateAscending(const ArticleRec& a, const ArticleRec& b) {
  if (int c = Order(a.Date, b.Date)) return c;
  return Order(a.Number, b.Number);
}

// Swapping the arguments reverses the tie-break by number along with the date.
int CompareDateDescending(const ArticleRec& a, const ArticleRec& b) { return CompareDateAscending(b, a); }

int CompareLinesAscending(const ArticleRec& a, const ArticleRec& b) {
  if (int c = Order(a.Lines, b.Lines)) return c;
  return CompareDateAscending(a, b);
}

int CompareLinesDescending(const ArticleRec& a, const ArticleRec& b) { return CompareLinesAscending(b, a); }

void SortIndexes(std::uint32_t* q, std::uint32_t count, const BigArray<ArticleRec>& records,
                 RecordComparison comparison) {
  if (count <= 2) return;
  std::sort(q + 1, q + count, [&](std::uint32_t a, std::uint32_t b) {
    const int c = comparison(records[a], records[b]);
    // std::sort does not keep equal elements in order, so the lower place decides a tie.
    return c < 0 || (c == 0 && a < b);
  });
}

void PutRecordsInOrder(BigArray<ArticleRec>& records, const std::uint32_t* q, std::uint32_t count,
                       BigArray<long>& map) {
  // With q[1..3] = 3, 1, 2 the map becomes 1, 2, 0: old position 0 moves to 1.
  for (std::uint32_t i = 1; i < count; ++i) map.Set(q[i] - 1, static_cast<long>(i) - 1);
  // Each cycle of the permutation is walked once: place j takes the record of place q[j].
  std::vector<bool> done(count);
  for (std::uint32_t i = 1; i < count; ++i) {
    if (done[i]) continue;
    // Place i is overwritten first but is needed last, to close the cycle.
    const ArticleRec first = records[i];
    std::uint32_t j = i;
    for (;;) {
      done[j] = true;
      const std::uint32_t from = q[j];
      if (from == i) {
        records[j] = first;
        break;
      }
      records[j] = records[from];
      j = from;
    }
  }
}

void MakeEachArticleItsOwnThread(BigArray<ArticleRec>& records, std::uint32_t count) {
  for (std::uint32_t i = 1; i < count; ++i)
    records[i].Links = static_cast<std::uint16_t>((records[i].Links & ~kLinkDepthMask) | kLinkThreadStart |
                                                  kLinkThreadEnd);
}
