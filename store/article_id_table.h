// The stored articles of a group, keyed by message-id hash and date (records of the oldest
// layout by article number), against which new headers are checked for duplicates. A stored
// article whose header comes again is marked seen, so that the merge keeps it. The hash only
// narrows the search: two message-ids may share it, so a hash match counts once the caller has
// compared the texts.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/string_pool.h"
#include "store/fast_hash_table.h"

class ArticleIdTable {
 public:
  struct Id {
    std::uint32_t hash;   // message-id hash, or an article number
    std::uint32_t date;   // 0 for an article number
    std::uint32_t index;  // the stored article's place among those added
    std::uint16_t seen;
    std::uint16_t bucketKey;
    std::uint16_t BucketKey() const { return bucketKey; }
    bool Matches(const Id& other) const { return hash == other.hash && date == other.date; }
  };
  // Whether the stored article at an index has the message-id of the header being checked.
  using SameMessageId = std::function<bool(std::uint32_t index)>;

  // The table's nodes come from the pool and go with it.
  explicit ArticleIdTable(StringPool& pool);

  void Add(std::uint32_t hash, std::uint32_t date, std::uint32_t index);
  void AddNumber(std::uint32_t number, std::uint32_t index);
  // The stored article of (hash, date) whose message-id same confirms; when there is none and
  // numbers are held, the one of (number, 0).
  Id* Find(std::uint32_t hash, std::uint32_t date, std::uint32_t number, const SameMessageId& same) const;
  // True when the article is stored (the new header is a duplicate); it is then marked seen.
  bool MarkSeen(std::uint32_t hash, std::uint32_t date, std::uint32_t number, const SameMessageId& same);
  // Whether a stored article of these values was marked seen. Asked of a stored record after
  // the database may have changed, so it goes by the values; of two articles that share them,
  // either one seen keeps both, which errs on the side of keeping.
  bool WasSeen(std::uint32_t hash, std::uint32_t date, std::uint32_t number) const;
  bool HoldsNumbers() const { return numbers; }

 private:
  static Id MakeId(std::uint32_t hash, std::uint32_t date, std::uint32_t index);

  FastHashTable<Id> table;
  bool numbers = false;
};
