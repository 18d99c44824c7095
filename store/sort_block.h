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

// The sorted places of one block of consecutive records, with a cursor over them.
class SortBlock {
 public:
  // Places first .. first + count - 1, sorted by key (case-insensitive), then date, then number.
  SortBlock(std::uint32_t first, std::uint32_t count, const std::string_view* keys, const BigArray<ArticleRec>& records);

  // The key at the cursor; false past the end.
  bool Peek(std::string_view& key) const;
  // The place at the cursor; the cursor moves on.
  std::uint32_t Take() { return places[cursor++]; }

 private:
  std::vector<std::uint32_t> places;
  std::uint32_t cursor = 0;
  const std::string_view* keys;
};

class SortBlockMgr {
 public:
  static constexpr std::uint32_t kBlockBytes = 32000;

  void AddBlock(std::uint32_t first, std::uint32_t count, const std::string_view* keys,
                const BigArray<ArticleRec>& records);
  // Fills q[1 .. n] with the places of all blocks in key order.
  void Merge(std::uint32_t* q);

 private:
  std::vector<SortBlock> blocks;  // in the order made: the newest last
};

// Sorts q[1 .. count - 1] by the key of every record's header text line. The keys are read once
// and kept until the sort ends; the blocks are cut as if each held at most 32,000 bytes of keys.
void SortByKey(HeaderLineReader& lines, const BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count,
               SortKeyFunction key);
