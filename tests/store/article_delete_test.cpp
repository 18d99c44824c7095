/*
 * Checks what DeleteArticles removes, what it refuses, and how everything tied to article
 * positions follows. The remaining articles close up, so thread links, the unread, kept and
 * waiting sets and the owner's view all have to be renumbered together. The new index is committed
 * before the stored texts are freed, so a failure in between leaves the old database usable.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "foundation/xerror.h"
#include "store/article_file.h"
#include "store/article_state.h"
#include "tests/support/article_file_fixture.h"

namespace {

constexpr std::uint32_t kId = 0x53;
using Positions = std::vector<std::uint32_t>;

class ArticleDeleteTest : public ArticleFileTest {
 protected:
  // Positions 0-2 a thread, 3 alone, 4-5 a thread; every article has a body.
  void SetUp() override {
    std::vector<TestArticle> articles(6);
    // Each value tells where the article stands in its thread; deleting a neighbour has to change
    // it.
    const std::uint16_t links[] = {kFirstOfThread, kInsideThread, kLastOfThread, kOwnThread, kFirstOfThread,
                                   kLastOfThread};
    for (std::size_t i = 0; i < articles.size(); ++i) {
      articles[i].subject = "Article " + std::to_string(i);
      articles[i].links = links[i];
      articles[i].body = std::string(2000, static_cast<char>('a' + i));
    }
    Open(kId, articles);
  }

  DWORD UsedBytes() {
    DWORD size, used, needed;
    file->GetDataStats(size, used, needed);
    return used;
  }
};

// Article 1 moves up from inside its thread to its start. Article 4 loses its only partner and
// becomes a thread of its own.
TEST_F(ArticleDeleteTest, ThreadsKeepTheirStartAndEnd) {
  EXPECT_TRUE(file->DeleteArticles(SetOf({0, 5}), false));
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Article 1", "Article 2", "Article 3", "Article 4"}));
  EXPECT_EQ(LinksOf(0), kFirstOfThread) << "the second article starts the thread";
  EXPECT_EQ(LinksOf(3), kOwnThread) << "the one before the deleted last ends it";
  ASSERT_FALSE(owner.notifications.empty());
  const Notification& n = owner.notifications.back();
  EXPECT_EQ(n.code, kNotifyReindexed);
  // The map is indexed by the old position and gives the new one, with -1 for a deleted article:
  // old 4 is now 3.
  EXPECT_EQ(n.map, (std::vector<long>{-1, 0, 1, 2, 3, -1}));

  file.reset();
  ArticleFile again(owner, waiting, kId);
  EXPECT_EQ(again.GetCount(), 4u);
}

TEST_F(ArticleDeleteTest, WaitingArticlesStayAndKeptOnesOnlyWithoutAlsoKept) {
  for (long p = 0; p < 6; ++p) file->MarkArticleRead(p, false);
  file->SetKept(SetOf({1, 3}), true);
  waiting.Set(2);
  waiting.Set(4);
  // False leaves kept articles alone, and waiting ones stay in either case, so nothing in this
  // selection can go.
  EXPECT_FALSE(file->DeleteArticles(SetOf({1, 2, 3}), false)) << "kept or waiting, every one";
  EXPECT_EQ(file->GetCount(), 6u);
  EXPECT_TRUE(file->DeleteArticles(SetOf({1, 2, 3, 4}), true));
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Article 0", "Article 2", "Article 4", "Article 5"}));
  // Articles 2 and 4 were waiting and now stand at positions 1 and 2. The set belongs to the test,
  // and the file changes it in place.
  EXPECT_EQ(Members(waiting), (Positions{1, 2})) << "the waiting set follows the renumbering";
  EXPECT_EQ(Members(file->Kept()), Positions{}) << "the kept articles went";
  EXPECT_EQ(Members(file->Unread()), (Positions{0, 1, 2, 3}));
  EXPECT_EQ(file->GetUnreadCount(), 4u);
}

TEST_F(ArticleDeleteTest, DeletedTextsAreFreedOnlyAfterTheNewIndexIsCommitted) {
  file->MarkArticleRead(3, false);
  const DWORD before = UsedBytes();
  // A directory in the place of the temporary index makes the rewrite fail.
  ASSERT_EQ(::mkdir(file->GetTidName().c_str(), 0700), 0);
  // Had the texts been freed before the index was written, the old index, still in force, would
  // point to space already given back.
  EXPECT_THROW(file->DeleteArticles(SetOf({0, 1, 3}), true), XError);
  EXPECT_EQ(file->GetCount(), 6u) << "memory still matches the old index";
  EXPECT_EQ(Members(file->Unread()), Positions{3});
  EXPECT_EQ(UsedBytes(), before) << "no stored text was given back";
  EXPECT_EQ(Subjects().size(), 6u);
  EXPECT_EQ(file->GetItem(3, 4).displayState, kBodyStored);

  ASSERT_EQ(::rmdir(file->GetTidName().c_str()), 0);
  // The same call succeeds once the obstacle is gone, so the failed attempt left the file object
  // fit for use.
  EXPECT_TRUE(file->DeleteArticles(SetOf({0, 1, 3}), true));
  EXPECT_LT(UsedBytes(), before);
  EXPECT_EQ(Subjects(), (std::vector<std::string>{"Article 2", "Article 4", "Article 5"}));
  EXPECT_EQ(LinksOf(0), kOwnThread);
  // Article 3 was the only unread one, and its mark went with it.
  EXPECT_TRUE(file->Unread().IsEmpty());
}

// A waiting article, a position past the end and an empty set all leave nothing to do. The owner
// must not be told of a renumbering that did not take place.
TEST_F(ArticleDeleteTest, NothingToDelete) {
  waiting.Set(0);
  EXPECT_FALSE(file->DeleteArticles(SetOf({0, 9}), true));
  EXPECT_FALSE(file->DeleteArticles(SetN(), true));
  EXPECT_TRUE(owner.notifications.empty());
  EXPECT_EQ(file->GetCount(), 6u);
}

}  // namespace
