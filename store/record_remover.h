// Removing articles from a database's records in one pass: the records that stay move down
// over the removed ones, the position map gets their new positions, and a thread that loses
// its first or last article keeps a start and an end.
#pragma once

#include <cstdint>

#include "foundation/big_array.h"
#include "store/article_file.h"

class RecordRemover {
 public:
  // Places 1 .. n of records hold the articles; positions are judged in ascending order.
  RecordRemover(BigArray<ArticleRec>& records, std::uint32_t n);

  void Keep(std::uint32_t position);
  // Its stored text goes with the index commit.
  void Remove(std::uint32_t position);

  std::uint32_t Removed() const { return removed; }
  BigArray<long>& Map() { return map; }
  ArticleFile::DataChanges& Changes() { return changes; }

 private:
  BigArray<ArticleRec>& records;
  std::uint32_t n;
  std::uint32_t remaining = 0;
  std::uint32_t removed = 0;
  BigArray<long> map;
  ArticleFile::DataChanges changes;
};
