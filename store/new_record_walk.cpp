/*
 * Hands out a new record's reference hashes one by one, with 0 at the end, and checks a candidate
 * ancestor by its message-id.
 */
#include "store/new_record_walk.h"

#include "store/article_state.h"
#include "store/header_text_line.h"

std::uint32_t NewRecordWalk::First(std::uint32_t place, ArticleRec& record) {
  list = buffer.GetReferenceList(place, count);
  ids = buffer.GetReferenceIds(place);
  TakeParentFromList(record, list, count);
  next = 0;
  return Next();
}

bool NewRecordWalk::IsAncestor(std::uint32_t place) {
  // With no ids to compare, the hash match is accepted.
  if (!ids || next == 0) return true;
  if (const std::optional<std::string_view> own = buffer.GetMessageId(place)) return IsStoredMessageId(ids[next - 1], *own);
  return IsStoredMessageId(ids[next - 1], messageIdOf(place));
}
