// What sorting and threading read from a database's own files: its header text lines, and the
// ancestors of its stored articles.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/article_file.h"
#include "store/reference_cursor.h"
#include "store/sort_block.h"
#include "store/thread_builder.h"

class ArticleFileLines : public HeaderLineReader {
 public:
  explicit ArticleFileLines(ArticleFile& file) : file(file) {}
  const char* ReadHeaderText(const ArticleRec& record) override { return file.ReadHeaderTextToBuffer(record); }
  void ReadHeaderTexts(const BigArray<ArticleRec>& records, std::uint32_t count, const LineTaker& take) override {
    file.ReadHeaderTexts(records, count, take);
  }

 private:
  ArticleFile& file;
};

// The parent hash of the record, then the older message-ids of its header text line. Only
// hashes are stored for them, so when the records of places first .. end - 1 lie in thread
// order, a record whose parent there has the hash reached stays under that parent rather than
// another article of the same hash: its message-id was compared when it came in.
class StoredArticleWalk : public AncestorWalk {
 public:
  explicit StoredArticleWalk(ArticleFile& file) : file(file) {}
  StoredArticleWalk(ArticleFile& file, const BigArray<ArticleRec>& records, std::uint32_t first, std::uint32_t end);
  std::uint32_t First(std::uint32_t place, ArticleRec& record) override;
  std::uint32_t Next() override { return cursor->Next(); }
  bool IsAncestor(std::uint32_t place) override;

 private:
  ArticleFile& file;
  std::optional<ReferenceCursor> cursor;
  const BigArray<ArticleRec>* records = nullptr;
  std::vector<std::uint32_t> threadParent;  // by place, 0 for none
  std::uint32_t current = 0;
};
