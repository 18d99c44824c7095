// A group's purge properties applied to one stored article: the judgement that purging and
// the merge of new headers share.
#pragma once

#include <cstdint>

#include "store/article_rec.h"

class DefGroupProps;

class PurgeRules {
 public:
  enum Verdict { kKeep, kDelete, kDeleteBody };

  // What the judgement needs beside the record.
  struct Article {
    bool unread;      // in the unread set
    int threadState;  // 0 none, 1 watched, 2 ignored
    bool marked;      // marked for bodies or for files
    bool gone;        // no longer available on the server
  };

  // The properties with their defaults resolved; now in seconds since 1970 GMT.
  PurgeRules(const DefGroupProps& props, std::int32_t now);

  // For an article that is not kept.
  Verdict Judge(const ArticleRec& record, const Article& article) const;
  // The without-bodies action that applies to the article.
  int NoBodyAction(const Article& article) const;

 private:
  struct Side {
    int noBodyAction;
    std::int64_t noBodyLimit;
    int bodyAction;
    std::int64_t bodyLimit;
  };

  // Unread articles in ignored threads are judged as read ones.
  const Side& SideOf(const Article& article) const;

  Side unread;
  Side read;
};
