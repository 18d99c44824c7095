// What sorting and threading read from a database's own files: its header text lines, and the
// ancestors of its stored articles.
#pragma once

#include <cstdint>
#include <optional>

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

// The parent hash of the record, then the older message-ids of its header text line.
class StoredArticleWalk : public AncestorWalk {
 public:
  explicit StoredArticleWalk(ArticleFile& file) : file(file) {}
  std::uint32_t First(std::uint32_t place, ArticleRec& record) override;
  std::uint32_t Next() override { return cursor->Next(); }

 private:
  ArticleFile& file;
  std::optional<ReferenceCursor> cursor;
};
