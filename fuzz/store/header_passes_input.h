// What the header-intake targets share: an article file owner that keeps nothing, and the lines
// of an input that switch the reply pass the following lines belong to.
#pragma once

#include <map>
#include <string>

#include "store/article_file.h"
#include "store/new_articles_buf.h"

class NullArticleFileOwner : public ArticleFileOwner {
 public:
  void StoreHighestArticle(std::uint32_t) override {}
};

inline const std::map<std::string, int> kPassSwitches = {
    {"@xover", kPassXover},  {"@subject", kPassSubject},       {"@from", kPassFrom},
    {"@lines", kPassLines},  {"@date", kPassDate},             {"@message-id", kPassMessageId},
    {"@references", kPassReferences}, {"@numbers", kPassServerNumbers},
};
