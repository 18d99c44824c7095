/*
 * Keeps hash entries and number entries in one table, the latter as (number, 0). Stored articles
 * are added first; MarkSeen then flags those whose headers come again, and WasSeen reads the flags
 * by value.
 */
#include "store/article_id_table.h"

ArticleIdTable::ArticleIdTable(StringPool& pool) : table(kArticleTableBuckets, pool) {}

ArticleIdTable::Id ArticleIdTable::MakeId(std::uint32_t hash, std::uint32_t date, std::uint32_t index) {
  // Index and seen stay out of the bucket key, so a probe made with index 0 reaches the entry's
  // bucket.
  return Id{hash, date, index, 0, static_cast<std::uint16_t>(FoldHalves(hash) ^ FoldHalves(date))};
}

void ArticleIdTable::Add(std::uint32_t hash, std::uint32_t date, std::uint32_t index) {
  table.Insert(MakeId(hash, date, index));
}

void ArticleIdTable::AddNumber(std::uint32_t number, std::uint32_t index) {
  table.Insert(MakeId(number, 0, index));
  numbers = true;
}

ArticleIdTable::Id* ArticleIdTable::Find(std::uint32_t hash, std::uint32_t date, std::uint32_t number,
                                               const SameMessageId& same) const {
  Id* id = table.FindIf(MakeId(hash, date, 0), [&](const Id& stored) { return same(stored.index); });
  // Records of the oldest layout have no message-id hash; the server's number stands for it.
  if (!id && numbers) id = table.Find(MakeId(number, 0, 0));
  return id;
}

bool ArticleIdTable::MarkSeen(std::uint32_t hash, std::uint32_t date, std::uint32_t number,
                              const SameMessageId& same) {
  Id* id = Find(hash, date, number, same);
  if (!id) return false;
  id->seen = 1;
  return true;
}

bool ArticleIdTable::WasSeen(std::uint32_t hash, std::uint32_t date, std::uint32_t number) const {
  const auto seen = [](const Id& id) { return id.seen != 0; };
  // Testing seen inside the search matters with equal entries: an unseen first one does not hide a
  // seen second.
  return table.FindIf(MakeId(hash, date, 0), seen) || (numbers && table.FindIf(MakeId(number, 0, 0), seen));
}
