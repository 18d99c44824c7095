// The ancestors of the new records of a header retrieval: their lists of reference hashes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "store/new_articles_buf_x.h"
#include "store/thread_builder.h"

// Walking a new record's list also turns it into the record's parent hash and
// many-references bit, as the record is stored.
// The message-ids of the references tell a parent from another article of the same hash; those
// of new records come from the buffer, the others from messageIdOf.
class NewRecordWalk : public AncestorWalk {
 public:
  using MessageIdOf = std::function<std::string(std::uint32_t place)>;
  NewRecordWalk(const NewArticlesBufX& buffer, MessageIdOf messageIdOf)
      : buffer(buffer), messageIdOf(std::move(messageIdOf)) {}
  std::uint32_t First(std::uint32_t place, ArticleRec& record) override;
  std::uint32_t Next() override { return next < count ? list[next++] : 0; }
  bool IsAncestor(std::uint32_t place) override;

 private:
  const NewArticlesBufX& buffer;
  MessageIdOf messageIdOf;
  const std::uint32_t* list = nullptr;
  const char* const* ids = nullptr;
  std::uint32_t count = 0;
  std::uint32_t next = 0;
};
