#include "store/article_file_walks.h"

std::uint32_t StoredArticleWalk::First(std::uint32_t, ArticleRec& record) {
  cursor.emplace(file, record);
  return cursor->Current();
}
