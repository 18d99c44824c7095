// Putting a whole database's records into one of its orders.
#pragma once

#include <cstdint>

#include "foundation/big_array.h"
#include "store/article_rec.h"
#include "store/counted_set.h"
#include "store/sort_block.h"
#include "store/sort_orders.h"
#include "store/thread_builder.h"

// Sorts places q[1 .. count - 1] in an order other than threads (1-6).
void SortPlacesByOrder(int order, const BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count,
                       HeaderLineReader& lines);

// Puts records 1 .. count - 1 into the order in place (any value but 1-6 means threads): map
// (count - 1 entries) gets the old-to-new positions and the watched and ignored sets follow.
void SortArticleRecords(int order, BigArray<ArticleRec>& records, std::uint32_t count, BigArray<long>& map,
                        TriSet& threads, HeaderLineReader& lines, AncestorWalk& ancestors,
                        const ThreadOptions& options);
