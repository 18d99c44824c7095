// The mail manager's schedule on the test clock: checks at start-up or when WinSock is loaded,
// every period counted from the end of the last check, WinSock kept or released between them,
// and the check command's enabler and its message when the account is not configured.
#include "online/mail_mgr.h"

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "platform/win/message_box_test_hook.h"
#include "tests/online/mail_fixture.h"

namespace {

class MailMgrTest : public MailFixture {
 protected:
  MailMgrTest() {
    ResetMessageBoxes();
    SetIntParam(Setting::EMailAutoCheck, 1);
    SetIntParam(Setting::EMailAutoCheckPeriod, 5);
  }
  bool CheckRunning() const { return Mgr().Connection(TaskMgr::kPopSlot) != nullptr; }
  void Tick(DWORD advanceMs) {
    AdvanceClock(advanceMs);
    MailMgr::Get().OnTimer(0);
  }
  // The peer serves one empty mailbox per connection.
  static void EmptyMailboxes(ScriptedPeer& peer, int count) {
    for (int i = 0; i < count; ++i) {
      if (i > 0) peer.Accept();
      EmptyMailbox(peer);
    }
  }
};

TEST_F(MailMgrTest, HangUpModeChecksAtStartAndEveryPeriodAfterTheLastCheck) {
  SetIntParam(Setting::EMailAutoCheckMode, 1);
  ScriptedPeer peer(20000);
  EmptyMailboxes(peer, 2);
  UsePopServer(peer);
  MailMgr::StartUp();
  ASSERT_TRUE(CheckRunning());
  Tick(6 * 60000);  // busy: the period starts again
  ASSERT_TRUE(WaitForCheckEnd()) << LogText();
  EXPECT_FALSE(MailMgr::Get().NeedsWinsock());
  Tick(4 * 60000);
  EXPECT_FALSE(CheckRunning());
  Tick(60000);
  ASSERT_TRUE(CheckRunning());
  ASSERT_TRUE(WaitForCheckEnd()) << LogText();
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  EXPECT_TRUE(newMailCounts.empty());  // automatic checks that found nothing say nothing
}

TEST_F(MailMgrTest, OnlineOnlyModeWaitsForWinsockAndForAConnection) {
  SetIntParam(Setting::EMailAutoCheckMode, 0);
  ScriptedPeer peer;
  EmptyMailbox(peer);
  UsePopServer(peer);
  MailMgr::StartUp();
  EXPECT_FALSE(CheckRunning());
  Tick(10 * 60000);
  EXPECT_FALSE(CheckRunning());  // not online
  EXPECT_FALSE(MailMgr::Get().OnWinsockLoaded());
  ASSERT_TRUE(CheckRunning());
  ASSERT_TRUE(WaitForCheckEnd()) << LogText();
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

TEST_F(MailMgrTest, StayLoadedModeKeepsWinsockAfterTheFirstCheck) {
  SetIntParam(Setting::EMailAutoCheckMode, 2);
  EXPECT_FALSE(MailMgr::Get().NeedsWinsock());
  ScriptedPeer peer;
  EmptyMailbox(peer);
  UsePopServer(peer);
  MailMgr::StartUp();
  ASSERT_TRUE(CheckRunning());
  EXPECT_TRUE(MailMgr::Get().NeedsWinsock());
  ASSERT_TRUE(WaitForCheckEnd()) << LogText();
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

TEST_F(MailMgrTest, NeitherModeDisablesTheCommandAndTheSchedule) {
  SetIntParam(Setting::EMailMode, 2);
  SetIntParam(Setting::EMailAutoCheckMode, 1);
  EXPECT_FALSE(MailMgr::CanCheckMail());
  MailMgr::StartUp();
  MailMgr::CmCheckMail();
  Tick(10 * 60000);
  EXPECT_FALSE(CheckRunning());
  EXPECT_FALSE(MailMgr::Get().NeedsWinsock());
  SetIntParam(Setting::EMailSMTPAlways, 1);
  EXPECT_TRUE(MailMgr::Get().NeedsWinsock());
}

TEST_F(MailMgrTest, AnUnconfiguredAccountIsReportedAndNotScheduled) {
  SetIntParam(Setting::EMailSavePOPPassword, 1);
  SetIntParam(Setting::EMailAutoCheckMode, 1);
  EXPECT_TRUE(MailMgr::CanCheckMail());
  EXPECT_FALSE(MailMgr::IsPopConfigured());
  QueueMessageBoxAnswer(IDOK);
  MailMgr::CmCheckMail();
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("configure your POP account"), std::string::npos);
  MailMgr::StartUp();
  Tick(10 * 60000);
  EXPECT_FALSE(CheckRunning());
}

TEST_F(MailMgrTest, FolderInUseAnswersFromTheFilters) {
  EXPECT_TRUE(MailMgr::IsFolderInUse(0));
  EXPECT_EQ(MailMgr::DefaultFolder(), 0);
  EXPECT_FALSE(MailMgr::IsFolderInUse(1));
}

}  // namespace
