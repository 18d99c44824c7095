// Subject and author orders: text keys taken from the records' header text lines, sorted in
// blocks of at most 32,000 bytes of keys and merged. Equal keys in two blocks come from the newer
// block (the later records) first.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "foundation/big_array.h"
#include "foundation/string_pool.h"
#include "store/article_rec.h"

// Reads the header text lines of a database's records.
class HeaderLineReader {
 public:
  virtual ~HeaderLineReader() = default;
  // The record's header text line without CR LF (the unreadable-message text when it cannot be
  // read); valid until the next call.
  virtual const char* ReadHeaderText(const ArticleRec& record) = 0;

  using LineTaker = std::function<void(std::uint32_t place, const char* line)>;
  // Hands take the header text line of every place 1 .. count - 1 once, in an order of the
  // reader's choosing; the line is valid during the call.
  virtual void ReadHeaderTexts(const BigArray<ArticleRec>& records, std::uint32_t count, const LineTaker& take);
};

// The first TAB field, "Re:" prefixes skipped.
std::string_view SubjectSortKey(const char* line);
// The second TAB field as the message list shows authors.
std::string_view AuthorSortKey(const char* line);

using SortKeyFunction = std::string_view (*)(const char* line);

// A record's key with its first collation level, made once for the many comparisons.
struct SortKey {
  std::string_view text;
  std::string_view primary;  // AnsiPrimaryCollationKey of text
};

// A place with the first eight bytes of its key's first level, most significant first and padded
// with 0: most comparisons end there, without reaching the key.
struct SortPlace {
  std::uint64_t prefix;
  std::uint32_t place;
};

// The sorted places of one block of consecutive records, with a cursor over them.
class SortBlock {
 public:
  // Places first .. first + count - 1, sorted by key (case-insensitive), then date, then number.
  SortBlock(std::uint32_t first, std::uint32_t count, const SortKey* keys, const BigArray<ArticleRec>& records);

  // The place at the cursor; null past the end.
  const SortPlace* Peek() const { return cursor < places.size() ? &places[cursor] : nullptr; }
  // The place at the cursor; the cursor moves on.
  std::uint32_t Take() { return places[cursor++].place; }

 private:
  std::vector<SortPlace> places;
  std::uint32_t cursor = 0;
};

class SortBlockMgr {
 public:
  static constexpr std::uint32_t kBlockBytes = 32000;

  void AddBlock(std::uint32_t first, std::uint32_t count, const SortKey* keys, const BigArray<ArticleRec>& records);
  // Fills q[1 .. n] with the places of all blocks in key order.
  void Merge(std::uint32_t* q);

 private:
  std::vector<SortBlock> blocks;  // in the order made: the newest last
  const SortKey* keys = nullptr;  // of all places, which the blocks share
};

// Sorts q[1 .. count - 1] by the key of every record's header text line. The keys are read once
// and kept until the sort ends; the blocks are cut as if each held at most 32,000 bytes of keys.
void SortByKey(HeaderLineReader& lines, const BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count,
               SortKeyFunction key);
