// The Online and Stop All Tasks commands against a scripted news server.
#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "tests/online/task_mgr_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_peer.h"

namespace {

// Switches the task manager online and offline and stops its tasks, and checks the questions it
// asks and what becomes of the news connection. Answers to message boxes are queued before the
// call that opens them. The TestTask counters tell whether a task was started, finished or
// aborted.
class OnlineCommandTest : public ::testing::Test, public TaskMgrFixture {
 protected:
  TaskMgrX* News() const { return Mgr().Connection(TaskMgr::kNewsSlot); }
  // The slot is empty before a connection is made and after it has ended, so the pointer is tested
  // first.
  bool NewsIdle() const { return News() && News()->GetState() == TaskMgrX::State::Idle; }
};

TEST_F(OnlineCommandTest, WithoutANewsServerOnlySaysSo) {
  // A name made only of blanks counts as no server.
  SetStringParam(Setting::ServersNewsServer, " \t");
  QueueMessageBoxAnswer(IDOK);
  Mgr().SetOnline(true, false);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text,
            "You must use the Preferences dialog to specify a News Server before you can perform this operation.");
  EXPECT_FALSE(Mgr().IsOnline());
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(Mgr().CheckMailServerSet());
}

TEST_F(OnlineCommandTest, StopAllTasksKeepsAnIdleConnectionAndOfflineAsksOnlyWhileTasksRun) {
  ScriptedPeer peer;
  // The pause holds back the reply, so the task is still running when the test asks to go offline.
  peer.Line("200 news").Expect("MODE READER").Line("200 ok").Expect("TEST").Pause(300).Line("200 late");
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  peer.Start();
  UseNewsServer(peer.Port());
  Mgr().SetOnline(true, false);
  ASSERT_TRUE(PumpMessagesUntil([&] { return NewsIdle(); }));

  EXPECT_TRUE(Mgr().StopAllTasks());  // nothing runs: no question, the connection stays
  PumpMessagesFor(20);
  ASSERT_TRUE(NewsIdle());
  EXPECT_TRUE(News()->Socket()->IsOpen());

  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
  ASSERT_TRUE(PumpMessagesUntil([] { return TestTask::started == 1; }));
  // With No the manager stays online and the task runs to its end.
  QueueMessageBoxAnswer(IDNO);
  Mgr().SetOnline(false, false);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Going offline will cancel all tasks.  Are you sure you want to go offline?");
  ASSERT_TRUE(PumpMessagesUntil([] { return TestTask::finished == 1; }));  // it ran on

  Mgr().SetOnline(false, false);  // idle now: no question
  EXPECT_TRUE(PumpMessagesUntil([&] { return !News(); }));
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  // Still the one box from before: going offline while idle asked nothing.
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
}

TEST_F(OnlineCommandTest, StoppingARunningTaskClosesTheConnectionAtOnce) {
  ScriptedPeer peer;
  // The command gets no reply, so the task can end only by being stopped. The close has to come
  // without a QUIT.
  peer.Line("200 news").Expect("MODE READER").Line("200 ok").Expect("TEST").ExpectClosed();
  peer.Start();
  UseNewsServer(peer.Port());
  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return News() && News()->GetState() == TaskMgrX::State::WaitingForNewGroups; }));
  QueueMessageBoxAnswer(IDYES);
  EXPECT_TRUE(Mgr().StopAllTasks());
  EXPECT_EQ(ShownMessageBoxes().at(0).text, "Stop all online tasks?");
  EXPECT_TRUE(PumpMessagesUntil([&] { return !News(); }));
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  // The stopped task was told so, and stopping it is not reported as an error.
  EXPECT_EQ(TestTask::aborted, 1);
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
