// Posting to a real INN and logging in to its nnrpd: a post and a follow-up read back from the
// server and threaded by the program, a follow-up with References longer than a header line, a
// post refused by the group that takes none reported and
// kept in the outbox, and nnrpd asking for a login, taking the right password and refusing a
// wrong one.
#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "compose/reply_fields.h"
#include "foundation/text_buf.h"
#include "store/msg_fields.h"
#include "store/out_box.h"
#include "store/out_box_view.h"
#include "tests/integration/news_server_fixture.h"
#include "tests/online/task_out_box_links.h"
#include "tests/support/message_pump.h"

namespace {

using namespace news_fixtures;

class NewsPostingTest : public NewsServerTest {
 protected:
  NewsPostingTest() { SetOutBoxLinks(&links); }
  ~NewsPostingTest() override { SetOutBoxLinks(nullptr); }

  // Stores the article to send now, which queues the post; runs until it ends or fails.
  void Post(const std::string& group, const std::string& subject, const std::string& body,
            const std::string& references = {}) {
    logLines.clear();
    MsgFields fields;
    fields.Set(kFieldFrom, "Poster <poster@kolvi.test>");
    fields.Set(kFieldNewsgroups, group.c_str());
    fields.Set(kFieldSubject, subject.c_str());
    if (!references.empty()) fields.Set(kFieldReferences, references.c_str());
    TextBuf text;
    text.Clear();
    text.Append(body.data(), static_cast<unsigned>(body.size()));
    OutBoxView(Docs()).GetOutBox()->StoreMessage(false, false, kOutBoxSendNow, 0, 0, fields, text);
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return Logged("Finished posting usenet message.") || !dialogs.errors.empty(); }, 30000))
        << LogText();
  }
  // The server's article number and overview line of the article with this subject.
  std::pair<std::uint32_t, HeaderView> OnServer(const std::string& group, const std::string& subject) {
    for (const auto& [number, header] : ServerOverview(group))
      if (header.subject == subject) return {number, header};
    ADD_FAILURE() << "\"" << subject << "\" is not in " << group;
    return {0, {}};
  }

  TaskOutBoxLinks links{Mgr()};
};

TEST_F(NewsPostingTest, APostAndItsFollowUpComeBackFromTheServerInOneThread) {
  Subscribe({kPost});
  Post(kPost, "Integration post", "A post from the program.\r\n.a line that starts with a dot\r\n");
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors[0].reason << LogText();
  const auto [postNumber, post] = OnServer(kPost, "Integration post");
  ASSERT_NE(postNumber, 0u);
  EXPECT_EQ(post.from, "Poster <poster@kolvi.test>");
  // The text comes back as written, with the empty line that closes it.
  const std::string article = ServerArticle(kPost, postNumber);
  EXPECT_EQ(article.substr(article.find("\r\n\r\n") + 4), "A post from the program.\r\n.a line that starts with a dot\r\n\r\n")
      << article;

  Post(kPost, "Re: Integration post", "A follow-up.\r\n", post.messageId);
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors[0].reason << LogText();
  const auto [replyNumber, reply] = OnServer(kPost, "Re: Integration post");
  EXPECT_EQ(reply.thread, post.messageId);

  RetrieveHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Disconnect();
  EXPECT_EQ(StoredHeaders(0), ServerOverview(kPost));
  EXPECT_EQ(StoredHeaders(0)[replyNumber].thread, post.messageId);
  OutBoxRec record;
  ASSERT_TRUE(OutBoxView(Docs()).GetOutBox()->ReadRecord(0, record));
  EXPECT_EQ(record.GetState(), kOutBoxSent);
}

TEST_F(NewsPostingTest, AFollowUpDeepInAThreadIsTakenWithAllItsReferences) {
  // Sixty levels of follow-ups: the answer carries the newest 1000 characters of their ids,
  // more than a server takes on one header line.
  std::string ancestors;
  for (int level = 0; level < 60; ++level) ancestors += "<deep-level-" + std::to_string(level) + "@kolvi.test> ";
  const std::string references = MakeReferences(ancestors, "<deep-level-60@kolvi.test>");
  ASSERT_GT(references.size() + std::string("References: ").size(), 998u);
  Post(kPost, "Re: Deep thread", "At the bottom.\r\n", references);
  ASSERT_TRUE(dialogs.errors.empty()) << dialogs.errors[0].reason << LogText();
  const auto [number, reply] = OnServer(kPost, "Re: Deep thread");
  ASSERT_NE(number, 0u);
  const std::string article = ServerArticle(kPost, number);
  const std::string head = article.substr(0, article.find("\r\n\r\n") + 2);
  std::string unfolded;
  for (std::size_t at = head.find("References: ") + 12;; at += 2) {
    const std::size_t end = head.find("\r\n", at);
    unfolded += head.substr(at, end - at);
    at = end;
    if (head[end + 2] != ' ' && head[end + 2] != '\t') break;
  }
  EXPECT_EQ(unfolded, references) << head;
  for (std::size_t at = 0, end; (end = head.find("\r\n", at)) != std::string::npos; at = end + 2)
    EXPECT_LE(end - at, 998u) << head.substr(at, 80);
}

TEST_F(NewsPostingTest, APostTheGroupRefusesIsReportedAndStaysInTheOutbox) {
  Post(kNoPost, "Not welcome here", "This group takes no posts.\r\n");
  ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
  EXPECT_NE(dialogs.errors[0].reason.find("not allowed"), std::string::npos) << dialogs.errors[0].reason;
  OutBoxView view(Docs());
  OutBox& outbox = *view.GetOutBox();
  ASSERT_EQ(outbox.GetCount(), 1);
  OutBoxRec record;
  // The failed task gives the message back to the outbox.
  EXPECT_TRUE(PumpMessagesUntil([&] { return outbox.ReadRecord(0, record) && record.GetState() != kOutBoxInUse; }));
  EXPECT_NE(record.GetState(), kOutBoxSent);
  for (const auto& [number, header] : ServerOverview(kNoPost)) EXPECT_NE(header.subject, "Not welcome here");
}

TEST_F(NewsPostingTest, TheServerAsksForALoginTakesTheRightPasswordAndRefusesAWrongOne) {
  UseNewsServer(Server().AuthPort());
  Subscribe({kThreads});
  // Without a login the server's demand for one is reported.
  RetrieveHeaders();
  ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
  EXPECT_NE(dialogs.errors[0].reason.find("480"), std::string::npos) << dialogs.errors[0].reason;
  PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); }, 5000);
  dialogs.errors.clear();
  logLines.clear();

  SetIntParam(Setting::ProfileDoAuthorization, 1);
  SetStringParam(Setting::ProfileUserName, InnServer::kUser);

  dialogs.passwords = {"wrong horse"};
  RetrieveHeaders();
  ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
  EXPECT_NE(dialogs.errors[0].reason.find("481"), std::string::npos) << dialogs.errors[0].reason;
  EXPECT_TRUE(StoredHeaders(0).empty());
  PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); }, 5000);

  dialogs.errors.clear();
  logLines.clear();
  dialogs.passwords = {InnServer::kPassword};
  RetrieveHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors[0].reason << LogText();
  EXPECT_EQ(dialogs.passwordPrompts, 2);
  Disconnect();
  EXPECT_EQ(StoredHeaders(0), ServerOverview(kThreads));
}

}  // namespace
