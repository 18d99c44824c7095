// A news server that sends what was not asked for: GROUP numbers near 2^32 or out of order, an
// overview line numbered outside the range, a reply that never ends, a greeting of endless
// continuation lines. Each ends with a clear error or is ignored, and what was stored stays.
#include <gtest/gtest.h>

#include <functional>

#include "store/article_list.h"
#include "tests/online/nntp_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"

namespace {

class HostileNewsRepliesTest : public NntpFixture {
 protected:
  // The first group is gone; the second answers GROUP with the reply.
  void GroupAnswered(ScriptedPeer& peer, const std::string& reply) {
    Greet(peer);
    peer.Expect("GROUP alt.gone").Line("411 gone").Expect("GROUP alt.test").Line(reply);
  }
  std::string OnlyError() {
    EXPECT_EQ(dialogs.errors.size(), 1u) << LogText();
    return dialogs.errors.empty() ? std::string() : dialogs.errors[0].reason;
  }
};

TEST_F(HostileNewsRepliesTest, GroupNumbersOutOfRangeOrOrderAreRefusedWithAClearError) {
  for (const char* reply : {"211 4294967290 3 3 alt.test", "211 -100 -5 -1 alt.test", "211 5 9 3 alt.test"}) {
    SCOPED_TRACE(reply);
    dialogs.errors.clear();
    ScriptedPeer peer;
    GroupAnswered(peer, reply);
    peer.ExpectClosed();
    Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
    EXPECT_EQ(OnlyError(), std::string("The server's reply to GROUP has numbers out of range or out of order: ") + reply);
    EXPECT_TRUE(peer.Wait()) << peer.Failure() << LogText();
    EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); }));
  }
  EXPECT_TRUE(Subjects().empty());
}

TEST_F(HostileNewsRepliesTest, AnOverviewLineOutsideTheRangeIsNotStored) {
  ScriptedPeer peer;
  GroupAnswered(peer, "211 3 1 3 alt.test");
  const std::string outside = std::string("5200") + std::string(kXover[2]).substr(1);
  peer.Expect("XOVER 1-3").Line("224 overview follows").Line(kXover[0]).Line(outside).Line(kXover[1]).Line(".");
  // Had 5200 been taken, the group's highest number would pass article 3, never fetched.
  ThirdArticleAfterTwo(peer);
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
  EXPECT_EQ(Subjects().size(), 2u);
  logLines.clear();
  ASSERT_TRUE(QueueHeaders());
  ASSERT_TRUE(PumpMessagesUntil([&] { return Logged("Finished retrieving new headers.") || !dialogs.errors.empty(); }));
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Quit(peer);
  EXPECT_EQ(Subjects().size(), 3u);
}

TEST_F(HostileNewsRepliesTest, RepliesThatNeverEndFailOnceTheyPassWhatWasAsked) {
  struct Case {
    const char* what;
    std::function<void(ScriptedPeer&)> script;
    std::size_t stored;
  } cases[] = {
      {"an overview longer than its range",
       [](ScriptedPeer& peer) {
         peer.Expect("XOVER 1-3").Line("224 overview follows");
         for (int i = 0; i < 3; ++i) peer.Line(kXover[i]);
         for (int i = 0; i < 50; ++i) peer.Line(kXover[2]);
       },
       3},
      {"a greeting of endless continuation lines",
       [](ScriptedPeer& peer) {
         for (int i = 0; i < 1000; ++i) peer.Line("220-still greeting");
       },
       0},
  };
  std::uint32_t database = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.errors.clear();
    // A group database of its own for each case.
    WriteGroupFiles({{"alt.gone", kGroupSubscribed, 3}, {"alt.test", kGroupSubscribed, ++database}});
    ScriptedPeer peer;
    if (c.stored > 0) GroupAnswered(peer, "211 3 1 3 alt.test");
    c.script(peer);
    peer.Pause(3000);
    Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
    EXPECT_EQ(OnlyError(), "The server's reply went on beyond what was asked for.");
    EXPECT_EQ(Subjects().size(), c.stored);
    EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); }));
  }
}

}  // namespace
