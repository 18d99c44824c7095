/*
 * Checks a hash table that keeps the nodes of a bucket together as one run within a single list,
 * and a table of article ids that are matched by hash and date. Insertion order decides which of
 * several equal keys is found, so the tests read the list through ForEach besides asking Find. The
 * id table lets the caller confirm a match and tries article numbers only once one has been added.
 */
#include "store/fast_hash_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/article_id_table.h"

namespace {

// A hash with the place it belongs to.
struct HashKeyAndIndex {
  std::uint32_t hash;
  std::uint32_t index;
  std::uint16_t BucketKey() const { return FoldHalves(hash); }
  // The index takes no part, so a search key may carry any index and the result tells which entry
  // was found.
  bool Matches(const HashKeyAndIndex& other) const { return hash == other.hash; }
};

// Keys 5, 5 + 7 and 5 + 14 share bucket 5 of a table of 7 buckets.
std::vector<std::uint32_t> ListOrder(const FastHashTable<HashKeyAndIndex>& table) {
  std::vector<std::uint32_t> order;
  table.ForEach([&](const HashKeyAndIndex& key) { order.push_back(key.index); });
  return order;
}

TEST(FastHashTable, BucketRunsKeepTheFirstNodeAndPutNewOnesAfterIt) {
  StringPool pool;
  FastHashTable<HashKeyAndIndex> table(7, pool);
  table.Insert({5, 1});
  table.Insert({12, 2});
  table.Insert({19, 3});
  // Key 12 goes in behind 5, then 19 also goes directly behind 5 and pushes 12 back, which gives
  // 1, 3, 2.
  EXPECT_EQ(ListOrder(table), (std::vector<std::uint32_t>{1, 3, 2}));
  // A key of another bucket starts its own run at the head of the list.
  table.Insert({6, 4});
  EXPECT_EQ(ListOrder(table), (std::vector<std::uint32_t>{4, 1, 3, 2}));
  EXPECT_EQ(table.Entries(), 4u);
  EXPECT_EQ(table.Find({12, 0})->index, 2u);
  // 26 is 5 + 21 and falls into bucket 5 too, so the search meets three keys there and has to
  // reject them all.
  EXPECT_EQ(table.Find({26, 0}), nullptr);
}

TEST(FastHashTable, EqualKeysAreFoundFirstInsertedThenNewestFirst) {
  StringPool pool;
  FastHashTable<HashKeyAndIndex> table(7, pool);
  table.Insert({5, 1});
  EXPECT_EQ(table.Find({5, 0})->index, 1u);
  table.Insert({5, 2});
  table.Insert({5, 3});
  EXPECT_EQ(table.Find({5, 0})->index, 1u);
  std::vector<std::uint32_t> matches;
  table.ForEach([&](const HashKeyAndIndex& key) { matches.push_back(key.index); });
  EXPECT_EQ(matches, (std::vector<std::uint32_t>{1, 3, 2}));
}

TEST(FastHashTable, NumbersAndHashesFoldTheirHalves) {
  EXPECT_EQ(ArticleNum{0x00010002}.BucketKey(), 3);
  EXPECT_EQ((HashKeyAndIndex{0xFFFF0000, 0}.BucketKey()), 0xFFFF);
  StringPool pool;
  FastHashTable<ArticleNum> numbers(kArticleTableBuckets, pool);
  for (std::uint32_t n = 1; n <= 50000; ++n) numbers.Insert({n * 3});
  EXPECT_NE(numbers.Find({150000}), nullptr);
  // Only multiples of 3 up to 150000 were inserted, and 150001 is not one.
  EXPECT_EQ(numbers.Find({150001}), nullptr);
}

TEST(ArticleIdTable, MatchesHashAndDateThenTheNumberOfOldRecords) {
  StringPool pool;
  ArticleIdTable ids(pool);
  const auto any = [](std::uint32_t) { return true; };
  ids.Add(0x12345678, 1000, 0);
  EXPECT_NE(ids.Find(0x12345678, 1000, 0, any), nullptr);
  EXPECT_EQ(ids.Find(0x12345678, 1001, 0, any), nullptr);
  EXPECT_FALSE(ids.HoldsNumbers());
  // Without number keys the number is never tried.
  EXPECT_EQ(ids.Find(1, 1, 77, any), nullptr);
  ids.AddNumber(77, 1);
  EXPECT_TRUE(ids.HoldsNumbers());
  EXPECT_NE(ids.Find(1, 1, 77, any), nullptr);

  EXPECT_FALSE(ids.WasSeen(0x12345678, 1000, 0));
  EXPECT_TRUE(ids.MarkSeen(0x12345678, 1000, 0, any));
  EXPECT_TRUE(ids.WasSeen(0x12345678, 1000, 0));
  // No entry has this hash and date, and number 5 was never added, so there is nothing to mark.
  EXPECT_FALSE(ids.MarkSeen(5, 5, 5, any));
  EXPECT_FALSE(ids.WasSeen(1, 1, 77));
}

TEST(ArticleIdTable, AHashMatchCountsOnlyWhenTheCallerConfirmsTheMessageId) {
  StringPool pool;
  ArticleIdTable ids(pool);
  ids.Add(0x12345678, 1000, 0);
  ids.Add(0x12345678, 1000, 1);
  EXPECT_FALSE(ids.MarkSeen(0x12345678, 1000, 0, [](std::uint32_t) { return false; }));
  EXPECT_FALSE(ids.WasSeen(0x12345678, 1000, 0));
  // Both entries share hash and date. Refusing index 0 must not end the search, which goes on to
  // the entry with index 1.
  const ArticleIdTable::Id* second = ids.Find(0x12345678, 1000, 0, [](std::uint32_t i) { return i == 1; });
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->index, 1u);
}

}  // namespace
