// The ancestors of the new records of a header retrieval: their lists of reference hashes.
#pragma once

#include <cstdint>

#include "store/new_articles_buf_x.h"
#include "store/thread_builder.h"

// Walking a new record's list also turns it into the record's parent hash and
// many-references bit, as the record is stored.
class NewRecordWalk : public AncestorWalk {
 public:
  explicit NewRecordWalk(const NewArticlesBufX& buffer) : buffer(buffer) {}
  std::uint32_t First(std::uint32_t place, ArticleRec& record) override;
  std::uint32_t Next() override { return next < count ? list[next++] : 0; }

 private:
  const NewArticlesBufX& buffer;
  const std::uint32_t* list = nullptr;
  std::uint32_t count = 0;
  std::uint32_t next = 0;
};
