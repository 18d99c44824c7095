// The orders an article database can be kept in, the record comparisons they sort by, and
// putting the records into a new order with the position map that carries the sets over.
#pragma once

#include <cstdint>

#include "foundation/big_array.h"
#include "store/article_rec.h"

enum SortOrder : int {
  kSortThreads = 0,
  kSortSubject = 1,
  kSortAuthor = 2,
  kSortDateAscending = 3,
  kSortDateDescending = 4,
  kSortLinesAscending = 5,
  kSortLinesDescending = 6,
  kSortNotChosen = 7,  // a new folder's; sorts as threads
};

// -1, 0 or 1. Dates compare signed, numbers and line counts without sign.
int CompareDateAscending(const ArticleRec& a, const ArticleRec& b);
int CompareDateDescending(const ArticleRec& a, const ArticleRec& b);
// Ties go by the date comparison of the same direction.
int CompareLinesAscending(const ArticleRec& a, const ArticleRec& b);
int CompareLinesDescending(const ArticleRec& a, const ArticleRec& b);

using RecordComparison = int (*)(const ArticleRec& a, const ArticleRec& b);

// Sorts the record places q[1 .. count - 1]; places that compare equal keep their place order.
void SortIndexes(std::uint32_t* q, std::uint32_t count, const BigArray<ArticleRec>& records,
                 RecordComparison comparison);

// Moves record q[i] to place i for i = 1 .. count - 1 and sets map entry q[i] - 1 to i - 1.
void PutRecordsInOrder(BigArray<ArticleRec>& records, const std::uint32_t* q, std::uint32_t count,
                       BigArray<long>& map);

// In every order but threads each article is a thread of its own.
void MakeEachArticleItsOwnThread(BigArray<ArticleRec>& records, std::uint32_t count);
