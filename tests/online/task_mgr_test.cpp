// The task manager's slots and its private message: drops, WinSock's release and unloading,
// errors shown one at a time with the stop question, the slot of a body retrieval, the ports.
#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/debug_log.h"
#include "online/win_sock_session.h"
#include "platform/win/win_module.h"
#include "tests/online/task_mgr_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/temp_dir.h"

namespace {

class TaskMgrTest : public ::testing::Test, public TaskMgrFixture {
 protected:
  bool Has(int slot) const { return Mgr().Connection(slot) != nullptr; }
};

TEST_F(TaskMgrTest, ADropMessageDeletesOnlyItsSlot) {
  for (int slot : {0, 1, 2}) Mgr().GetConnection(slot);
  Mgr().PostDropConnection(1);
  PumpMessagesFor(20);
  EXPECT_TRUE(Has(0));
  EXPECT_FALSE(Has(1));
  EXPECT_TRUE(Has(2));
  EXPECT_TRUE(Mgr().IsOnline());
}

// A driver that lacks its functions cannot be loaded; while loading has failed, the drop message
// of that failure deletes every connection and its error comes without the stop question.
TEST_F(TaskMgrTest, AFailedLoadDropsEveryConnection) {
  static const ModuleDefinition broken{"winsock.dll", nullptr, 0, nullptr, nullptr};
  const ModuleDefinition* real = RegisterModule(&broken);
  UseNewsServer(119);
  for (int slot : {1, 2, 4}) Mgr().GetConnection(slot);
  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
  bool dropped = PumpMessagesUntil([&] { return !dialogs.errors.empty(); });
  RegisterModule(real);
  ASSERT_TRUE(dropped);
  for (int slot = 0; slot < TaskMgr::kSlotCount; ++slot) EXPECT_FALSE(Has(slot)) << slot;
  EXPECT_EQ(dialogs.errors[0].reason, "An error occurred initializing WINSOCK.DLL.");
  EXPECT_FALSE(dialogs.errors[0].ask);
  EXPECT_EQ(Mgr().Session(), nullptr);
  EXPECT_FALSE(Mgr().IsCheckMailBusy());  // the loading flag went with the shown error
}

TEST_F(TaskMgrTest, WinsockIsUnloadedWhenTheLastUserReleasesIt) {
  Mgr().GetConnection(0);
  mail.wantsServer = true;
  ASSERT_NE(Mgr().LoadWinsock(0), nullptr);

  mail.needsWinsock = true;  // a mail check keeps it
  Mgr().PostWinsockReleased(0);
  PumpMessagesFor(20);
  EXPECT_NE(Mgr().Session(), nullptr);

  mail.needsWinsock = false;
  mail.sessionActive = true;  // so does a session of the local SMTP server
  Mgr().PostWinsockReleased(0);
  PumpMessagesFor(20);
  EXPECT_NE(Mgr().Session(), nullptr);
  EXPECT_TRUE(Mgr().HasActiveTasks(false));

  mail.sessionActive = false;
  Mgr().PostWinsockReleased(0);
  PumpMessagesFor(20);
  EXPECT_EQ(Mgr().Session(), nullptr);
}

TEST_F(TaskMgrTest, ASecondErrorWhileOneIsShownIsOnlyLogged) {
  TestTask::sends = false;
  ASSERT_TRUE(Mgr().QueueOnSlot(1, std::make_unique<TestTask>(false)));
  ASSERT_TRUE(PumpMessagesUntil([] { return TestTask::started == 1; }));
  ASSERT_TRUE(Mgr().QueueOnSlot(1, std::make_unique<TestTask>(false)));
  dialogs.whileErrorShown = [&] {
    Mgr().GetConnection(1).SetReason("second reason");
    Mgr().GetConnection(1).FailToIdle();
    PumpMessagesFor(20);
  };
  Mgr().PostTaskError(0, false, "first when", "first reason");
  PumpMessagesFor(50);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].when, "first when");
  EXPECT_TRUE(Logged("first reason"));
  EXPECT_TRUE(Logged("second reason"));
  // The second connection was not stopped: its next task started.
  EXPECT_EQ(TestTask::aborted, 1);
  EXPECT_EQ(TestTask::started, 2);
}

// Answered at once or after longer than the slot's idle time, which passes while it is shown.
TEST_F(TaskMgrTest, TheStopQuestionDecidesAboutTheRemainingTasks) {
  // The question's buttons are "&Yes" (1) and "&No" (2).
  const struct {
    DWORD openMs;
    int answer;
  } cases[] = {{0, 2}, {0, 1}, {6000, 2}, {6000, 1}};
  for (const auto& c : cases) {
    const DWORD openMs = c.openMs;
    const int answer = c.answer;
    SCOPED_TRACE(testing::Message() << "open " << openMs << " ms, answer " << answer);
    TestTask::started = 0;
    TestTask::sends = false;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Mgr().QueueOnSlot(1, std::make_unique<TestTask>(false)));
    ASSERT_TRUE(PumpMessagesUntil([] { return TestTask::started == 1; }));
    dialogs.errors.clear();
    dialogs.errorAnswer = answer;
    dialogs.whileErrorShown = [&] {
      AdvanceClock(openMs);
      Tick(TaskMgr::kMailSlot);
    };
    Mgr().GetConnection(1).FailToIdle();
    ASSERT_TRUE(PumpMessagesUntil([&] { return !dialogs.errors.empty(); }));
    PumpMessagesFor(20);
    EXPECT_TRUE(dialogs.errors[0].ask);
    if (answer == 2) {
      EXPECT_EQ(TestTask::started, 2);
      ASSERT_TRUE(Has(1));
      Mgr().GetConnection(1).Disconnect(false);
      PumpMessagesFor(20);
    } else {
      EXPECT_EQ(TestTask::started, 1);
    }
    EXPECT_FALSE(Has(1)) << answer;
  }
}

TEST_F(TaskMgrTest, PriorityBodiesOpenASecondConnectionOnlyWhenSlot0IsBusyOtherwise) {
  EXPECT_EQ(Mgr().ChooseRetrieveSlot(true), TaskMgr::kNewsSlot);  // no slot 0 yet
  Mgr().GetConnection(0);
  EXPECT_EQ(Mgr().ChooseRetrieveSlot(true), TaskMgr::kNewsSlot);  // slot 0 has nothing to do

  TestTask::sends = false;
  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>(false)));
  ASSERT_TRUE(PumpMessagesUntil([] { return TestTask::started == 1; }));
  EXPECT_EQ(Mgr().ChooseRetrieveSlot(true), TaskMgr::kPrioritySlot);
  EXPECT_EQ(Mgr().ChooseRetrieveSlot(false), TaskMgr::kNewsSlot);
  SetIntParam(Setting::OnlineEnablePriorityTask, 0);
  EXPECT_EQ(Mgr().ChooseRetrieveSlot(true), TaskMgr::kNewsSlot);
  SetIntParam(Setting::OnlineEnablePriorityTask, 1);

  // A priority request already waiting on slot 0: the next one queues behind it.
  Mgr().GetConnection(0).QueueTask(std::make_unique<TestTask>(false, true));
  EXPECT_EQ(Mgr().ChooseRetrieveSlot(true), TaskMgr::kNewsSlot);
}

// The services database is asked only for the default port, as the WinSock trace shows.
TEST_F(TaskMgrTest, OnlyTheDefaultPortIsLookedUp) {
  ASSERT_NE(Mgr().LoadWinsock(-1), nullptr);
  SetIntParam(Setting::DebuggingWinsockLog, 1);
  StartDebugLog();
  std::string log = ini.Dir().File("kolvi.log");
  struct {
    std::int16_t setting;
    WORD port;
    bool looksUp;
  } cases[] = {{0, 119, true}, {119, 119, true}, {8119, 8119, false}};
  for (const auto& c : cases) {
    SetIntParam(Setting::ServersNNTPPort, c.setting);
    std::size_t before = ReadWholeFile(log).size();
    WORD port = Mgr().ServicePort({"nntp", Setting::ServersNNTPPort, 119});
    EXPECT_EQ(NetToHostShort(port), c.port) << c.setting;
    bool traced = ReadWholeFile(log).find("getservbyname( name=nntp proto=tcp)", before) != std::string::npos;
    EXPECT_EQ(traced, c.looksUp) << c.setting;
  }
  StopDebugLog();
}

}  // namespace
