// Which stored articles the server no longer has: the number list after the new headers names
// every article of the stored range (LISTGROUP, else XHDR MESSAGE-ID), and a list cut off marks
// nothing gone. A group served as a current server serves it, whose "XHDR LINES" lists only the
// articles that carry a "Lines:" header.
#include <gtest/gtest.h>

#include <algorithm>

#include "store/article_list.h"
#include "tests/online/fake_news_group.h"
#include "tests/online/nntp_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"

namespace {

class GoneCheckTest : public NntpFixture {
 protected:
  // One Get New Headers against the group as it is now; the connection is gone afterwards.
  void GetNewHeaders(bool cutOff = false) {
    dialogs.errors.clear();
    logLines.clear();
    ScriptedPeer peer;
    peer.Line("200 news").Serve([this](const std::string& line, std::string& answer) {
      return group.Answer(line, answer);
    });
    if (cutOff)
      peer.Close();
    else
      peer.ExpectClosed();
    Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
    if (!cutOff) Quit(peer);
    EXPECT_TRUE(peer.Wait()) << peer.Failure() << LogText();
    EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); })) << LogText();
    commands = peer.Transcript();
  }
  // The numbers of the stored articles, ascending.
  std::vector<std::uint32_t> Stored() {
    ArticleListView list(Docs(), TestList(), true);
    std::vector<std::uint32_t> numbers;
    for (long p = 0; p < static_cast<long>(list->GetCount()); ++p) {
      std::uint16_t lines = 0;
      numbers.push_back(list->GetNumberAndLines(p, lines));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
  static std::vector<std::uint32_t> Range(std::uint32_t from, std::uint32_t to) {
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t n = from; n <= to; ++n) numbers.push_back(n);
    return numbers;
  }

  FakeNewsGroup group;
  std::string commands;
};

TEST_F(GoneCheckTest, ArticlesWithoutALinesHeaderStayThroughTwoGetNewHeaders) {
  group.Add(1, 9);
  GetNewHeaders();
  ASSERT_EQ(Stored(), Range(1, 9)) << LogText();
  group.Add(10, 10);
  group.Add(11, 11, true);
  GetNewHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_EQ(Stored(), Range(1, 11)) << commands;
  group.Add(12, 12, true);
  GetNewHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_EQ(Stored(), Range(1, 12)) << commands;
}

TEST_F(GoneCheckTest, TheListOfTheStoredRangeComesByListgroupOrElseByMessageIds) {
  struct Case {
    bool refusesListGroup;
    const char* command;
  } cases[] = {{false, "LISTGROUP alt.test 2-4\r\n"}, {true, "XHDR MESSAGE-ID 2-4\r\n"}};
  std::uint32_t database = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    group = FakeNewsGroup();
    group.refusesListGroup = c.refusesListGroup;
    group.Add(2, 4);
    // A group database of its own for each case.
    WriteGroupFiles({{"alt.gone", kGroupSubscribed, 3}, {"alt.test", kGroupSubscribed, ++database}});
    GetNewHeaders();
    ASSERT_EQ(Stored(), Range(2, 4));
    // The server lost article 3 and has two new ones.
    group.Remove(3);
    group.Add(5, 6);
    GetNewHeaders();
    EXPECT_TRUE(dialogs.errors.empty()) << LogText();
    EXPECT_NE(commands.find(c.command), std::string::npos) << commands;
    EXPECT_EQ(Stored(), (std::vector<std::uint32_t>{2, 4, 5, 6})) << commands;
  }
}

TEST_F(GoneCheckTest, ANumberListCutOffMarksNothingGoneAndKeepsTheNewHeaders) {
  group.Add(1, 4, true);
  GetNewHeaders();
  ASSERT_EQ(Stored(), Range(1, 4));
  group.Remove(3);
  group.Add(5, 6);
  group.cutListAfter = 1;
  GetNewHeaders(true);
  ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
  EXPECT_EQ(dialogs.errors[0].reason, "Connection closed unexpectedly by server.");
  EXPECT_EQ(Stored(), Range(1, 6)) << commands;
}

}  // namespace
