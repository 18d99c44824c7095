#include "store/new_record_walk.h"

#include "store/article_state.h"

std::uint32_t NewRecordWalk::First(std::uint32_t place, ArticleRec& record) {
  list = buffer.GetReferenceList(place, count);
  TakeParentFromList(record, list, count);
  next = 0;
  return Next();
}
