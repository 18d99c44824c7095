#include "store/article_id_table.h"

ArticleIdTable::ArticleIdTable(StringPool& pool) : table(kArticleTableBuckets, pool) {}

ArticleIdTable::Id ArticleIdTable::MakeId(std::uint32_t hash, std::uint32_t date) {
  return Id{hash, date, 0, static_cast<std::uint16_t>(FoldHalves(hash) ^ FoldHalves(date))};
}

void ArticleIdTable::Add(std::uint32_t hash, std::uint32_t date) { table.Insert(MakeId(hash, date)); }

void ArticleIdTable::AddNumber(std::uint32_t number) {
  table.Insert(MakeId(number, 0));
  numbers = true;
}

ArticleIdTable::Id* ArticleIdTable::Find(std::uint32_t hash, std::uint32_t date, std::uint32_t number) const {
  Id* id = table.Find(MakeId(hash, date));
  if (!id && numbers) id = table.Find(MakeId(number, 0));
  return id;
}

bool ArticleIdTable::MarkSeen(std::uint32_t hash, std::uint32_t date, std::uint32_t number) {
  Id* id = Find(hash, date, number);
  if (!id) return false;
  id->seen = 1;
  return true;
}

bool ArticleIdTable::WasSeen(std::uint32_t hash, std::uint32_t date, std::uint32_t number) const {
  const Id* id = Find(hash, date, number);
  return id && id->seen;
}
