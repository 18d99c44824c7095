// The identity of a document: its kind and three identity values, plus three arguments that only
// the factory sees, so that holders asking with different arguments still share one document.
#pragma once

#include <cstdint>

enum DocKind : std::uint16_t {
  kCabinetDocKind = 20661,
  kGroupFileDocKind = 20662,
  kArticleListDocKind = 20663,
  kArticleDocKind = 20664,
  kTaskMgrDocKind = 20666,
  kOutBoxDocKind = 20667,
};

struct DocId {
  std::uint16_t kind = 0;
  std::int32_t name0 = 0;
  std::int32_t name1 = 0;
  std::int32_t name2 = 0;
  std::int32_t arg0 = 0;
  std::int32_t arg1 = 0;
  std::int32_t arg2 = 0;

  // Kind and names only: the arguments are not part of the identity.
  bool operator==(const DocId& other) const;

  // n: 0 all groups, 1 subscribed groups, 2 new groups, 3 folders.
  static DocId MakeCabinet(std::int32_t n);
  // The all-groups cabinet that article lists hold; distinct from MakeCabinet(0).
  static DocId MakeListCabinet();
  static DocId MakeGroupFile();
  static DocId MakeArticleList(std::int32_t folder, std::int32_t id, std::int32_t record);
  static DocId MakeNullArticleList();
  static DocId MakeArticle(const DocId& list, std::int32_t record, std::int32_t article,
                           std::int32_t position);
  static DocId MakeNullArticle();
  // The article-list identity of an article's identity.
  static DocId MakeArticleListOf(const DocId& article);
  static DocId MakeTaskMgr();
  static DocId MakeOutBox();
};

// The articles one displayed row stands for: positions arg2 .. arg2 + count - 1 of one list.
struct ArticleRange {
  DocId id;
  std::uint16_t count = 0;

  bool Contains(const ArticleRange& other) const;
};
