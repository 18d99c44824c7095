// The status line shared by the slots, the task pane and the log lines.
#include <gtest/gtest.h>

#include <regex>

#include "online/debug_log.h"
#include "tests/online/task_mgr_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/temp_dir.h"

namespace {

class TaskMgrStatusTest : public ::testing::Test, public TaskMgrFixture {
 protected:
  TaskMgrX& News() { return Mgr().GetConnection(TaskMgr::kNewsSlot); }
  TaskMgrX& Mail() { return Mgr().GetConnection(TaskMgr::kMailSlot); }
  // A percent of -1 stands for a text without progress.
  void ExpectLine(const std::string& text, int percent) {
    EXPECT_EQ(Mgr().StatusLineText(), text);
    EXPECT_EQ(Mgr().StatusLinePercent(), percent);
  }
};

// The mail slot's plain text is refused the line while the news slot shows progress, yet it still
// reaches the log.
TEST_F(TaskMgrStatusTest, ARunningProgressKeepsTheLineAgainstPlainTexts) {
  News().SetStatus("headers", 40, false, true);
  Mail().SetStatus("sending", -1, false, false);
  ExpectLine("headers", 40);
  EXPECT_TRUE(Logged("sending"));

  Mail().SetStatus("mail progress", 0, false, true);  // a progress of its own takes the line
  ExpectLine("mail progress", 0);
}

TEST_F(TaskMgrStatusTest, AFinishedSlotHandsTheLineBack) {
  News().SetStatus("headers", 40, false, true);
  Mail().SetStatus("sending", -1, false, false);
  News().SetStatus("Finished retrieving new headers.", -1, true, false);
  // The refused "sending" isn't brought back: a plain text that never held the line doesn't wait
  // for it.
  ExpectLine("Finished retrieving new headers.", -1);  // no slot left: the text stays
  Mail().SetStatus("sending again", -1, false, false);
  ExpectLine("sending again", -1);

  Mail().SetStatus("mail 25", 25, false, true);
  // The order matters: mail takes the line first and news displaces it, which leaves mail next in
  // line when news finishes. The closing "done" then gives way to mail's 25 percent.
  News().SetStatus("groups", 0, false, true);
  ExpectLine("groups", 0);
  News().SetStatus("done", -1, true, false);
  ExpectLine("mail 25", 25);  // the slot second in line, with its last text and percent
}

TEST_F(TaskMgrStatusTest, TaskPaneShowsTasksOnlineOrOffline) {
  // The pane text is read after an idle action each time, since that is the step expected to bring
  // it up to date.
  Mgr().IdleAction();
  EXPECT_EQ(Mgr().TaskPaneText(), "Offline");

  Mgr().GetConnection(TaskMgr::kIdleSlot);
  Mgr().IdleAction();
  EXPECT_EQ(Mgr().TaskPaneText(), "Online");
  // The pane says "Online" for a connection on the idle slot alone, while IsOnline() doesn't count
  // it.
  EXPECT_FALSE(Mgr().IsOnline());

  // The task has to stay current, or it would be gone before the pane counts it. The expected 2 is
  // this task plus the SMTP server's active session.
  TestTask::sends = false;
  ASSERT_TRUE(Mgr().QueueOnSlot(TaskMgr::kMailSlot, std::make_unique<TestTask>(false)));
  ASSERT_TRUE(PumpMessagesUntil([] { return TestTask::started == 1; }));
  mail.wantsServer = true;
  mail.sessionActive = true;
  ASSERT_NE(Mgr().StartSmtpServer(), nullptr);
  EXPECT_EQ(mail.serverSlot, TaskMgr::kPopSlot);
  Mgr().IdleAction();
  EXPECT_EQ(Mgr().TaskPaneText(), "Tasks: 2");
}

TEST_F(TaskMgrStatusTest, LogLinesReachTheViewsAndTheDebugLogWithTheTag) {
  StartDebugLog();
  News().Log("to the log");
  News().ClearStatus();  // an empty closing text is still a line
  Mgr().ReportTaskStartError("no memory");
  StopDebugLog();
  EXPECT_TRUE(Logged("to the log"));
  EXPECT_TRUE(Logged("no memory"));
  std::string file = ReadWholeFile(ini.Dir().File("kolvi.log"));
  // The pattern ties the three lines together in this order with nothing between them. The
  // connection's lines carry BACK, the manager's own carries TASK, and the empty status leaves
  // just its tag and a blank.
  EXPECT_TRUE(std::regex_search(file, std::regex("\r\n[0-9]+ BACK to the log\r\n[0-9]+ BACK \r\n[0-9]+ TASK no memory\r\n")))
      << file;
  // No messages are pumped before this, so the start error must be shown within the call itself.
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].when, "Starting a new task.");
  EXPECT_FALSE(dialogs.errors[0].ask);
}

}  // namespace
