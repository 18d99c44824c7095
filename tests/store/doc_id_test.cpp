/*
 * Checks the value type that names documents: which fields take part in comparison, how list and
 * article identities convert into each other, and when one run of rows contains another. It works
 * on plain values, so no manager or file is needed.
 */
#include <gtest/gtest.h>

#include "store/docmgr/doc_id.h"

TEST(DocId, EqualityIgnoresArguments) {
  DocId a = DocId::MakeArticleList(0, 7, 3);
  DocId b = DocId::MakeArticleList(1, 7, 9);
  EXPECT_TRUE(a == b);
  b.name2 = 1;
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(DocId::MakeCabinet(0) == DocId::MakeListCabinet());
  EXPECT_EQ(DocId::MakeCabinet(0).kind, DocId::MakeListCabinet().kind);
}

TEST(DocId, ArticleKeepsSixteenBitsOfListValuesWidened) {
  // Cut to 16 bits, 0x1FFFF is 0xFFFF, which widens with its sign to -1; 0x18000 set below becomes
  // 0x8000 and so -32768.
  DocId list = DocId::MakeArticleList(0x1FFFF, 0x123456, 12);
  list.name0 = 0x18000;
  DocId article = DocId::MakeArticle(list, 12, 555, 40);
  EXPECT_EQ(article.kind, kArticleDocKind);
  EXPECT_EQ(article.name0, -32768);
  EXPECT_EQ(article.arg0, -1);
  EXPECT_EQ(article.name1, 0x123456);
  EXPECT_EQ(article.name2, 555);
  EXPECT_EQ(article.arg1, 12);
  EXPECT_EQ(article.arg2, 40);

  DocId back = DocId::MakeArticleListOf(article);
  EXPECT_EQ(back.kind, kArticleListDocKind);
  EXPECT_EQ(back.name0, -32768);
  EXPECT_EQ(back.name1, 0x123456);
  EXPECT_EQ(back.arg0, -1);
  EXPECT_EQ(back.arg1, 12);
  EXPECT_EQ(back.name2, 0);
  EXPECT_EQ(back.arg2, 0);

  DocId none = DocId::MakeNullArticle();
  EXPECT_EQ(none.arg1, -1);
  EXPECT_EQ(none.arg2, -1);
  EXPECT_EQ(none.name2, 0);
  EXPECT_TRUE(DocId::MakeArticleListOf(none) == DocId::MakeNullArticleList());
}

TEST(ArticleRange, ContainsPositionsOfTheSameList) {
  const DocId list = DocId::MakeArticleList(0, 5, 2);
  // The row starts at position 10 and is 3 long, so it holds 10, 11 and 12, and 13 is the first
  // position past it.
  ArticleRange row{DocId::MakeArticle(list, 2, 100, 10), 3};
  struct Case {
    DocId list;
    std::int32_t position;
    bool inside;
  } cases[] = {
      {list, 9, false}, {list, 10, true}, {list, 12, true}, {list, 13, false},
      {DocId::MakeArticleList(0, 6, 2), 11, false},
  };
  for (const Case& c : cases) {
    ArticleRange other{DocId::MakeArticle(c.list, 2, 1, c.position), 1};
    EXPECT_EQ(row.Contains(other), c.inside) << c.position;
  }
}
