/*
 * Marks articles as read, kept, watched, ignored or due for retrieval in one open file of five
 * articles, and checks both what each call returns and what the sets hold afterwards. The fixture
 * rebuilds the same five articles for each test, so positions 0 to 4 mean the same articles
 * throughout. Calls within a test build on the marks left by earlier ones, since a thread's state
 * changes body marks and the unread count. The last test opens the file a second time to see that
 * the sets were stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "store/article_file.h"
#include "store/article_state.h"
#include "tests/support/article_file_fixture.h"

namespace {

constexpr std::uint32_t kId = 0x52;
using Positions = std::vector<std::uint32_t>;

class ArticleMarksTest : public ArticleFileTest {
 protected:
  // Positions 0-2 a thread (2 has a body), 3 alone with a decoded attachment only, 4 alone.
  void SetUp() override {
    std::vector<TestArticle> articles(5);
    articles[0].links = kFirstOfThread;
    articles[1].links = kInsideThread;
    articles[2].links = kLastOfThread;
    articles[2].body = "Body\r\n";
    articles[3].flags = kArticleAttachmentDecoded;
    articles[3].body = "X-Attachment: f.bin\r\n";
    Open(kId, articles);
  }
};

TEST_F(ArticleMarksTest, ReadMarksAndTheUnreadCount) {
  EXPECT_TRUE(file->MarkArticleRead(1, false));
  EXPECT_FALSE(file->MarkArticleRead(1, false)) << "nothing changed";
  EXPECT_FALSE(file->MarkArticleRead(5, false)) << "out of range";
  EXPECT_EQ(file->GetUnreadCount(), 1u);
  file->SetThreadState(SetOf({4}), kThreadIgnored);
  // The mark is set all the same: position 4 is in Unread() afterwards, and only the count leaves
  // it out.
  EXPECT_FALSE(file->MarkArticleRead(4, false)) << "an ignored article never shows as unread";
  EXPECT_EQ(Members(file->Unread()), (Positions{1, 4}));
  EXPECT_EQ(file->GetUnreadCount(), 1u);
  EXPECT_TRUE(file->IsDirty());

  owner.notifications.clear();
  // A null set stands for all articles. Clearing the notifications first leaves only those of this
  // call to compare.
  file->MarkRead(nullptr, false);
  EXPECT_EQ(Members(file->Unread()), (Positions{0, 1, 2, 3, 4}));
  EXPECT_EQ(file->GetUnreadCount(), 4u);
  std::vector<LPARAM> told;
  for (const Notification& n : owner.notifications) {
    EXPECT_EQ(n.code, kNotifyItemChanged);
    EXPECT_EQ(n.detail, 2);
    told.push_back(n.value);
  }
  EXPECT_EQ(told, (std::vector<LPARAM>{0, 2, 3})) << "1 was unread, 4 is ignored";
  const SetN some = SetOf({0, 3, 40});
  // Position 40 lies past the last article and is passed over. Unread keeps 1, 2 and 4, and since
  // 4 is ignored the count is 2.
  file->MarkRead(&some, true);
  EXPECT_EQ(Members(file->Unread()), (Positions{1, 2, 4}));
  EXPECT_EQ(file->GetUnreadCount(), 2u);
}

TEST_F(ArticleMarksTest, WatchingAThreadFromItsFirstArticleTakesTheWholeThread) {
  const SetN changed = file->SetThreadState(SetOf({0}), kThreadWatched);
  EXPECT_EQ(Members(file->Threads().Watched()), (Positions{0, 1, 2}));
  EXPECT_EQ(Members(file->MarkedForBodies()), (Positions{0, 1})) << "only the bodiless articles";
  EXPECT_EQ(Members(changed), (Positions{0, 1, 2}));
  file->SetThreadState(SetOf({1}), kThreadIgnored);
  EXPECT_EQ(Members(file->Threads().Ignored()), (Positions{0, 1, 2}));
  EXPECT_TRUE(file->Threads().Watched().IsEmpty());
  EXPECT_TRUE(file->MarkedForBodies().IsEmpty()) << "any other state drops the marks";
}

TEST_F(ArticleMarksTest, RetrievalMarks) {
  EXPECT_EQ(Members(file->MarkForRetrieval(SetOf({0, 2, 3, 9}), true)), (Positions{0, 3}))
      << "a stored body needs nothing; an attachment note still needs its body";
  // A file mark takes the place of a body mark: 3 moves over, which leaves only 0 marked for its
  // body.
  EXPECT_EQ(Members(file->MarkForFileRetrieval(SetOf({3, 4}))), (Positions{3, 4}));
  EXPECT_EQ(Members(file->MarkedForBodies()), Positions{0});
  EXPECT_EQ(Members(file->MarkedForFiles()), (Positions{3, 4}));
  EXPECT_TRUE(file->MarkForRetrieval(SetOf({4}), true).IsEmpty()) << "marked for its file already";
  // Clearing drops marks of both kinds, 0's for its body and 4's for its file.
  EXPECT_EQ(Members(file->MarkForRetrieval(SetOf({0, 4}), false)), (Positions{0, 4}));
  EXPECT_TRUE(file->MarkedForBodies().IsEmpty());
  EXPECT_EQ(Members(file->MarkedForFiles()), Positions{3});

  EXPECT_EQ(Members(file->MarkWaitingForBodies(SetOf({1, 2, 3}))), (Positions{1, 3}));
  EXPECT_TRUE(file->MarkWaitingForBodies(SetOf({1})).IsEmpty()) << "waiting already";
  EXPECT_EQ(Members(waiting), (Positions{1, 3}));
}

TEST_F(ArticleMarksTest, KeptSetAndUnreadNotRetrieving) {
  EXPECT_EQ(Members(file->SetKept(SetOf({1, 2}), true)), (Positions{1, 2}));
  EXPECT_EQ(Members(file->SetKept(SetOf({2, 3}), false)), Positions{2});
  EXPECT_EQ(Members(file->Kept()), Positions{1});

  file->MarkRead(nullptr, false);
  file->MarkForRetrieval(SetOf({4}), true);
  file->MarkForFileRetrieval(SetOf({3}));
  file->SetThreadState(SetOf({0}), kThreadWatched);
  // Position 2 has its body and so no mark, yet it is left out while its thread is watched; it
  // returns once the state is dropped.
  EXPECT_TRUE(Members(file->GetUnreadNotRetrieving()).empty());
  file->SetThreadState(SetOf({0}), kThreadNone);
  EXPECT_EQ(Members(file->GetUnreadNotRetrieving()), (Positions{0, 1, 2}));
}

TEST_F(ArticleMarksTest, SetsSurviveClosingAndOpening) {
  file->MarkArticleRead(2, false);
  file->SetKept(SetOf({4}), true);
  file->SetThreadState(SetOf({2}), kThreadWatched);
  file.reset();
  ArticleFile again(owner, waiting, kId);
  EXPECT_EQ(Members(again.Unread()), Positions{2});
  EXPECT_EQ(Members(again.Kept()), Positions{4});
  EXPECT_EQ(Members(again.Threads().Watched()), (Positions{0, 1, 2}));
  EXPECT_EQ(again.GetUnreadCount(), 1u);
}

}  // namespace
