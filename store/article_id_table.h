// The stored articles of a group, keyed by message-id hash and date (records of the oldest
// layout by article number), against which new headers are checked for duplicates. A stored
// article whose header comes again is marked seen, so that the merge keeps it.
#pragma once

#include <cstdint>

#include "foundation/string_pool.h"
#include "store/fast_hash_table.h"

class ArticleIdTable {
 public:
  struct Id {
    std::uint32_t hash;  // message-id hash, or an article number
    std::uint32_t date;  // 0 for an article number
    std::uint16_t seen;
    std::uint16_t bucketKey;
    std::uint16_t BucketKey() const { return bucketKey; }
    bool Matches(const Id& other) const { return hash == other.hash && date == other.date; }
  };

  // The table's nodes come from the pool and go with it.
  explicit ArticleIdTable(StringPool& pool);

  void Add(std::uint32_t hash, std::uint32_t date);
  void AddNumber(std::uint32_t number);
  // (hash, date); when that fails and numbers are held, (number, 0).
  Id* Find(std::uint32_t hash, std::uint32_t date, std::uint32_t number) const;
  // True when the article is stored (the new header is a duplicate); it is then marked seen.
  bool MarkSeen(std::uint32_t hash, std::uint32_t date, std::uint32_t number);
  bool WasSeen(std::uint32_t hash, std::uint32_t date, std::uint32_t number) const;
  bool HoldsNumbers() const { return numbers; }

 private:
  static Id MakeId(std::uint32_t hash, std::uint32_t date);

  FastHashTable<Id> table;
  bool numbers = false;
};
