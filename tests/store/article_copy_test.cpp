/*
 * Checks how messages get into a folder: copied or moved from a newsgroup by CopyToFolder, or
 * added one at a time through BeginMessage and EndMessage. CopyToFolder asks its questions in
 * message boxes, so a test queues the answers before the call and looks at the shown boxes
 * afterwards. Its progress dialog comes from the store's replaceable neighbours, which lets a test
 * record the progress lines and cancel after a given number of updates. Reopening the folder shows
 * that the result reached the disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hash_string.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_file.h"
#include "store/article_state.h"
#include "store/msg_fields.h"
#include "store/sort_orders.h"
#include "store/store_neighbours.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/article_file_fixture.h"
#include "tests/support/cancelling_progress_dlg.h"
#include "tests/support/ini_fixture.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr std::uint32_t kGroup = 0x70;
constexpr std::uint32_t kFolder = 0x71;
using Positions = std::vector<std::uint32_t>;

// Stands in for the user who presses Cancel after some messages were copied.
class CancellingDialog : public CancellingProgressDlg {
 public:
  CancellingDialog(int updates, std::vector<std::string>& lines) : CancellingProgressDlg(updates, 20698), lines(lines) {}
  void SetItemText(int id, const std::string& text) override {
    ProgressDlg::SetItemText(id, text);
    lines.push_back(text);
  }

 private:
  // Refers to the fixture's list, because CopyToFolder's dialog is gone by the time the test reads
  // the lines.
  std::vector<std::string>& lines;
};

class ArticleCopyTest : public testing::Test {
 protected:
  void SetUp() override { ResetMessageBoxes(); }
  void TearDown() override {
    // The dialog maker installed by CancelAfter captures this fixture, so it must not stay behind
    // after the test.
    ResetStoreNeighbours();
    // An answer left in the queue means that a box the test counted on was not shown.
    EXPECT_EQ(QueuedMessageBoxAnswers(), 0);
    ResetMessageBoxes();
  }

  // Articles 0 .. n-1 of the group, every one with a body but those listed.
  void OpenGroup(int n, std::initializer_list<int> bodiless = {}) {
    std::vector<TestArticle> articles(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      articles[i].subject = "Article " + std::to_string(i);
      articles[i].body = "From: x\r\n\r\nText " + std::to_string(i) + "\r\n";
      // The dates rise by one from article to article, so no two are alike.
      articles[i].date += i;
    }
    for (int i : bodiless) articles[i].body.clear();
    OpenGroup(articles);
  }

  void OpenGroup(const std::vector<TestArticle>& articles) {
    // Both files are closed before the group's database is rewritten under them. Nothing is
    // written for the folder here, so its contents come only from what the tests put in.
    group.reset();
    folder.reset();
    WriteArticleDatabase(kGroup, articles);
    group = std::make_unique<ArticleFile>(groupOwner, groupWaiting, kGroup);
    folder = std::make_unique<ArticleFile>(folderOwner, folderWaiting, kFolder);
  }

  // A negative count lets the operation run to its end, which serves tests that only want the
  // progress lines.
  void CancelAfter(int updates) {
    GetStoreNeighbours().makeProgressDlg = [this, updates](TWindow*, DWORD) {
      return std::make_unique<CancellingDialog>(updates, lines);
    };
  }

  // Members are destroyed in reverse order, so the two article files go before the owners, the
  // waiting sets and the ini fixture they depend on. Keep them declared after these.
  IniFixture ini;
  RecordingOwner groupOwner, folderOwner;
  SetN groupWaiting, folderWaiting;
  std::unique_ptr<ArticleFile> group, folder;
  std::vector<std::string> lines;
};

TEST_F(ArticleCopyTest, CopyingAsksAboutArticlesWithoutBodies) {
  OpenGroup(3, {1});
  group->MarkArticleRead(2, false);
  group->SetKept(SetOf({0}), true);
  CancelAfter(-1);
  // Yes means going on with the articles that have bodies; article 1 is left out.
  QueueMessageBoxAnswer(IDYES);
  EXPECT_TRUE(group->CopyToFolder(SetOf({0, 1, 2}), *folder, false));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text.substr(0, 45), "Some of the selected message do not contain b");
  EXPECT_EQ(SubjectsOf(*folder), (std::vector<std::string>{"Article 0", "Article 2"}));
  EXPECT_EQ(BodyOf(*folder, 1), "From: x\r\n\r\nText 2\r\n");
  // Marks follow the article and not its number: article 2 of the group was unread and is now at
  // position 1 of the folder.
  EXPECT_EQ(Members(folder->Unread()), Positions{1});
  EXPECT_EQ(folder->GetUnreadCount(), 1u);
  EXPECT_EQ(Members(folder->Kept()), Positions{0});
  EXPECT_EQ(folder->GetSortOrder(), kSortNotChosen);
  // The total counts only the messages that are copied, 2 of the 3 selected.
  EXPECT_EQ(lines, (std::vector<std::string>{"Copying message 1 of 2: Article 0", "Copying message 2 of 2: Article 2"}));
  EXPECT_EQ(group->GetCount(), 3u) << "a copy leaves the source as it was";

  folder.reset();
  ArticleFile again(folderOwner, folderWaiting, kFolder);
  EXPECT_EQ(again.GetCount(), 2u);
  EXPECT_EQ(again.GetSortOrder(), kSortNotChosen);
  EXPECT_EQ(Members(again.Kept()), Positions{0});
}

// Messages already in the folder are never doubled. If all are there, the user is only told so and
// the result is false; if some are, No copies nothing and Yes copies the rest, here article 2
// alone.
TEST_F(ArticleCopyTest, TheSecondCopyFindsTheMessagesThere) {
  OpenGroup(3);
  EXPECT_TRUE(group->CopyToFolder(SetOf({0, 1}), *folder, false));
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(group->CopyToFolder(SetOf({0, 1}), *folder, false));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "All of the selected messages have already been copied to this folder.");
  // The mask drops the button bits of the style, so only the icon is compared.
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));

  QueueMessageBoxAnswer(IDNO);
  EXPECT_FALSE(group->CopyToFolder(SetOf({1, 2}), *folder, false));
  EXPECT_EQ(ShownMessageBoxes().back().text.substr(0, 35), "Some of the selected messages have ");
  QueueMessageBoxAnswer(IDYES);
  EXPECT_TRUE(group->CopyToFolder(SetOf({1, 2}), *folder, false));
  EXPECT_EQ(SubjectsOf(*folder), (std::vector<std::string>{"Article 0", "Article 1", "Article 2"}));
}

// The two message-ids differ but have the same hash. Judging by the hash alone would take the
// second message for a duplicate and lose it, so the ids themselves have to be compared.
TEST_F(ArticleCopyTest, AMessageWhoseIdSharesAHashWithOneCopiedBeforeIsCopied) {
  std::vector<TestArticle> articles(2);
  articles[0].messageId = kCollidingIdA;
  articles[1].messageId = kCollidingIdB;
  for (std::size_t i = 0; i < 2; ++i) {
    articles[i].subject = "Article " + std::to_string(i);
    articles[i].body = "From: x\r\n\r\nText\r\n";
  }
  OpenGroup(articles);
  EXPECT_TRUE(group->CopyToFolder(SetOf({0}), *folder, false));
  EXPECT_TRUE(group->CopyToFolder(SetOf({1}), *folder, false));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_EQ(SubjectsOf(*folder), (std::vector<std::string>{"Article 0", "Article 1"}));
}

TEST_F(ArticleCopyTest, NothingWithABody) {
  OpenGroup(2, {0, 1});
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(group->CopyToFolder(SetOf({0, 1}), *folder, false));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "None of the selected messages contain bodies.");
  QueueMessageBoxAnswer(IDNO);
  // Now article 1 has a body, so the user gets a question instead of a plain notice.
  OpenGroup(2, {0});
  EXPECT_FALSE(group->CopyToFolder(SetOf({0, 1}), *folder, false)) << "No to copying the others";
  EXPECT_EQ(folder->GetCount(), 0u);
}

// A cancelled move still returns true, since ten messages did arrive. Exactly these ten leave the
// group, so no message is lost or left in both places; being kept does not hold article 3 back.
TEST_F(ArticleCopyTest, ACancelledMoveKeepsWhatWasDoneAndDeletesOnlyThat) {
  OpenGroup(100);
  group->SetKept(SetOf({3}), true);
  SetN all;
  for (std::uint32_t p = 0; p < 100; ++p) all.Set(p);
  CancelAfter(10);
  EXPECT_TRUE(group->CopyToFolder(all, *folder, true));
  ASSERT_EQ(folder->GetCount(), 10u);
  EXPECT_EQ(lines.front(), "Moving message 1 of 100: Article 0");
  EXPECT_EQ(Members(folder->Kept()), Positions{3}) << "kept where it went";
  ASSERT_EQ(group->GetCount(), 90u) << "the kept one was moved too";
  EXPECT_EQ(std::string(group->GetItem(0, 1).subject), "Article 10");
}

TEST_F(ArticleCopyTest, AddingMessagesFromTheirHeaderFields) {
  OpenGroup(1);
  // A message counts as mail when it has a To field with something in it or when the caller says
  // it came as mail. The two spaces in the third case count as no address.
  struct Case {
    const char* to;
    const char* newsgroups;
    bool cameAsMail;
    bool mail;
  } cases[] = {{"reader@example.org", nullptr, false, true},
               {nullptr, "comp.lang.c", false, false},
               {"  ", "comp.lang.c", false, false},
               {nullptr, nullptr, true, true}};  // delivered to the envelope's recipients alone
  for (const Case& c : cases) {
    MsgFields fields;
    // The line is stored with its prefixes, the TAB turned into a space, while the subject hash is
    // taken from "Lunch plans", without prefixes and outer spaces. Replies and their original thus
    // share a hash.
    fields.Set(kFieldSubject, "Re: Re: Lunch\tplans ");
    fields.Set(kFieldFrom, "Pat <pat@example.org>");
    fields.Set(kFieldDate, "Tue, 14 Nov 2023 22:13:20 +0000");
    // The blank in front and the line end behind must be removed before the id is stored and
    // hashed, or the same id would not match elsewhere.
    fields.Set(kFieldMessageId, " <m1@example.org>\r\n");
    // The last reference is the parent; a second one sets kArticleManyReferences.
    fields.Set(kFieldReferences, "<a@x> <b@x>");
    if (c.to) fields.Set(kFieldTo, c.to);
    if (c.newsgroups) fields.Set(kFieldNewsgroups, c.newsgroups);
    ArticleRec record;
    // BeginMessage fills the record and hands out the writer; both must go back through
    // EndMessage, which adds the article at the end of the folder.
    std::unique_ptr<OStreamFile> writer = folder->BeginMessage(fields, record, c.cameAsMail);
    const std::string message = "Subject: x\r\n\r\nBody\r\n";
    writer->Write(message.data(), static_cast<unsigned>(message.size()));
    // A count of 70000 does not fit the 16-bit field and is held at 65535 instead of wrapping
    // round to 4464.
    folder->EndMessage(std::move(writer), record, 70000);
    const long p = static_cast<long>(folder->GetCount()) - 1;
    ArticleRec stored;
    ASSERT_TRUE(folder->ReadRecord(p, stored));
    EXPECT_EQ((stored.Flags & kArticleIsMail) != 0, c.mail) << (c.to ? c.to : "no To");
    EXPECT_EQ(stored.Lines, 0xFFFF);
    EXPECT_EQ(stored.Number, 0u);
    EXPECT_EQ(stored.Date, 1700000000);
    EXPECT_EQ(stored.IdHash, HashString("<m1@example.org>"));
    EXPECT_EQ(stored.SubjectHash, HashString("Lunch plans"));
    EXPECT_EQ(stored.ParentHash, HashString("<b@x>"));
    EXPECT_TRUE(stored.Flags & kArticleManyReferences);
    EXPECT_EQ(GetBodyState(stored), kBodyStored);
    EXPECT_TRUE(folder->Unread().Test(static_cast<std::uint32_t>(p)));
    const ArticleItem item = folder->GetItem(p, p + 1);
    EXPECT_STREQ(item.subject, "Re: Re: Lunch plans ") << "a TAB would cut the line into false fields";
    EXPECT_STREQ(item.messageId, "<m1@example.org>");
    EXPECT_EQ(std::string(item.references).substr(0, 4), "#  1");
    EXPECT_EQ(BodyOf(*folder, p), message);
  }
  // All four messages carry the same message-id and all were added, so this way in does not look
  // for duplicates as CopyToFolder does.
  EXPECT_EQ(folder->GetUnreadCount(), 4u);
  EXPECT_EQ(folder->GetSortOrder(), kSortNotChosen);
  folder.reset();
  ArticleFile again(folderOwner, folderWaiting, kFolder);
  EXPECT_EQ(again.GetCount(), 4u);
  EXPECT_EQ(Members(again.Unread()), (Positions{0, 1, 2, 3}));
  EXPECT_EQ(again.GetSortOrder(), kSortNotChosen);
}

}  // namespace
