// A large XOVER range asked in pieces, several under way at once: what the pieces store is what
// one command stores, a piece without articles ends alone, a refused first piece leads to the
// XHDR passes once the other replies are read, and a refused later piece fails the group while
// keeping what came.
#include <gtest/gtest.h>

#include <algorithm>

#include "store/article_list.h"
#include "tests/online/fake_group_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"

namespace {

class XoverPiecesTest : public FakeGroupFixture {
 protected:
  // Each stored article as number, subject, author, message-id, lines; ascending.
  std::vector<std::string> Rows() {
    ArticleListView list(Docs(), TestList(), true);
    std::vector<std::pair<std::uint32_t, std::string>> rows;
    for (long p = 0; p < static_cast<long>(list->GetCount()); ++p) {
      std::uint16_t lines = 0;
      const std::uint32_t number = list->GetNumberAndLines(p, lines);
      const ArticleItem item = list->GetItem(p, p + 1);
      rows.emplace_back(number, Row(number, item.subject, item.author, item.messageId, item.lines));
    }
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> texts;
    for (auto& row : rows) texts.push_back(std::move(row.second));
    return texts;
  }
  // The rows of the group's overview lines over the numbers.
  static std::vector<std::string> RowsOf(const std::vector<std::uint32_t>& numbers) {
    std::vector<std::string> rows;
    for (std::uint32_t n : numbers) {
      const std::string text = std::to_string(n);
      rows.push_back(Row(n, "Subject " + text, "poster@example.org", "<" + text + "@test>", 5));
    }
    return rows;
  }
  static std::string Row(std::uint32_t number, const std::string& subject, const std::string& author,
                         const std::string& id, std::uint32_t lines) {
    return std::to_string(number) + "|" + subject + "|" + author + "|" + id + "|" + std::to_string(lines);
  }
  bool Asked(const std::string& commandLines) const { return commands.find(commandLines) != std::string::npos; }
};

TEST_F(XoverPiecesTest, PiecesStoreWhatOneXoverStores) {
  group.Add(1, 9000);
  GetNewHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_TRUE(Asked("XOVER 1-500\r\nXOVER 501-1000\r\n")) << commands;
  EXPECT_TRUE(Asked("XOVER 8501-9000\r\n")) << commands;
  EXPECT_EQ(Rows(), RowsOf(Range(1, 9000)));
  // A server that may not take commands ahead of their replies gets one command.
  Mgr().RefusePipelining();
  group.Add(9001, 18000);
  GetNewHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_TRUE(Asked("XOVER 9001-18000\r\n")) << commands;
  EXPECT_EQ(Rows(), RowsOf(Range(1, 18000)));
}

TEST_F(XoverPiecesTest, APieceWithoutArticlesEndsAloneAndTheOthersGoOn) {
  const char* const emptyReplies[] = {"", "423 no articles in that range", "420 no current article"};
  std::vector<std::uint32_t> expected;
  std::uint32_t base = 0;
  for (const char* reply : emptyReplies) {
    SCOPED_TRACE(reply);
    group.emptyRangeReply = reply;
    group.Add(base + 1, base + 4000);
    group.Add(base + 8001, base + 12000);
    for (std::uint32_t n : Range(base + 1, base + 4000)) expected.push_back(n);
    for (std::uint32_t n : Range(base + 8001, base + 12000)) expected.push_back(n);
    GetNewHeaders();
    EXPECT_TRUE(dialogs.errors.empty()) << LogText();
    EXPECT_TRUE(Asked("XOVER " + std::to_string(base + 4001) + "-" + std::to_string(base + 4500) + "\r\n")) << commands;
    EXPECT_FALSE(Asked("XHDR SUBJECT")) << commands;
    EXPECT_EQ(Stored(), expected);
    base += 12000;
  }
}

// The replies of the pieces asked after the refused one, lines or refusals, are read before the
// first XHDR pass goes out.
TEST_F(XoverPiecesTest, ARefusedFirstPieceLeadsToTheXhdrPassesOverTheWholeRange) {
  group.Add(1, 9000);
  group.replies["XOVER 1-500"] = "500 what?";
  group.replies["XOVER 7501-8000"] = "500 what?";
  GetNewHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  // The pieces under way when the first was refused, and no more.
  EXPECT_TRUE(Asked("XOVER 7501-8000\r\nXHDR SUBJECT 1-9000\r\n")) << commands;
  EXPECT_FALSE(Asked("XOVER 8001-8500")) << commands;
  EXPECT_EQ(Stored(), Range(1, 9000));
}

TEST_F(XoverPiecesTest, ARefusedLaterPieceFailsTheGroupAndKeepsTheEarlierPieces) {
  group.Add(1, 9000);
  group.replies["XOVER 4001-4500"] = "503 overview unavailable";
  {
    ScriptedPeer peer;
    peer.Line("200 news").Serve([this](const std::string& line, std::string& answer) { return group.Answer(line, answer); });
    Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
    ASSERT_TRUE(PumpMessagesUntil([&] { return !dialogs.errors.empty(); })) << LogText();
    // The program closes the connection with replies still coming: the server's script breaks.
    peer.Wait();
  }
  ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
  EXPECT_EQ(dialogs.errors[0].reason, "Error reported by Server: 503 overview unavailable.");
  EXPECT_EQ(Stored(), Range(1, 4000));
  group.replies.clear();
  GetNewHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_EQ(Stored(), Range(1, 9000));
}

}  // namespace
