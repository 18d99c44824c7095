// News connections against a scripted NNTP server on 127.0.0.1: the greeting, MODE READER, the
// login, connection retries with their pause, idle disconnection and keep-alive, a server that
// goes away.
#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "tests/online/refusing_port.h"
#include "tests/online/task_mgr_fixture.h"
#include "tests/online/win_socket_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_peer.h"

namespace {

class NntpSessionTest : public ::testing::Test, public TaskMgrFixture {
 protected:
  TaskMgrX* News() const { return Mgr().Connection(TaskMgr::kNewsSlot); }
  // False also when there is no connection, so waits can go on asking after it has gone.
  bool NewsState(TaskMgrX::State state) const { return News() && News()->GetState() == state; }
  // Connects slot 0 to the peer without a task.
  void Open(ScriptedPeer& peer) {
    // With no task queued, the connection goes idle once the opening is done.
    peer.Start();
    UseNewsServer(peer.Port());
    Mgr().GetConnection(TaskMgr::kNewsSlot).Connect();
  }
  // Says goodbye; with the last connection gone, WinSock is unloaded.
  void Quit(ScriptedPeer& peer) {
    Mgr().DisconnectAll(false, false);
    // Waiting for the session as well makes sure that the unloading is over before the test goes
    // on.
    EXPECT_TRUE(PumpMessagesUntil([&] { return !News() && !Mgr().Session(); }));
    EXPECT_TRUE(peer.Wait()) << peer.Failure();
  }
};

TEST_F(NntpSessionTest, AMultiLineGreetingAndAFailingModeReaderStillGoOn) {
  ScriptedPeer peer;
  // The dash after 220 announces another line and the space marks the last one. MODE READER must
  // go out only after the second line, and its 500 does not stop TEST from being sent.
  peer.Line("220-first greeting line").Line("220 second greeting line").Expect("MODE READER").Line("500 what?");
  peer.Expect("TEST").Line("200 fine").Expect("QUIT").Line("205 bye").ExpectClosed();
  Open(peer);
  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
  ASSERT_TRUE(PumpMessagesUntil([] { return TestTask::finished == 1; })) << LogText() << peer.Failure();
  EXPECT_EQ(TestTask::lastReply, "200 fine");
  EXPECT_TRUE(Logged("Connected."));
  Quit(peer);
  EXPECT_TRUE(Logged("Closing connection with server."));
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(NntpSessionTest, LoginAcceptedRefusedOrUnsupported) {
  struct Case {
    const char* name;
    const char* userReply;
    const char* passReply;  // null: PASS is never sent
    bool runs;
  } cases[] = {
      {"accepted", "381 more", "281 welcome", true},
      {"refused", "381 more", "482 bad credentials.", false},  // the sentence ends once
      {"no AUTHINFO", "500 unknown command", nullptr, true},
  };
  SetIntParam(Setting::ProfileDoAuthorization, 1);
  SetStringParam(Setting::ProfileUserName, "joe");
  // The verbose log records the commands sent, which the checks below need: the user name must
  // show up there and the password must not.
  SetIntParam(Setting::DebuggingVerboseLog, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logLines.clear();
    dialogs.errors.clear();
    dialogs.passwordPrompts = 0;
    dialogs.passwords = {"secret"};
    TestTask::finished = 0;
    // Without this, the password accepted in the first case would be remembered and the next case
    // would not ask for one.
    Mgr().ForgetNewsPassword();

    ScriptedPeer peer;
    peer.Line("200 news").Expect("MODE READER").Line("200 ok").Expect("AUTHINFO USER joe").Line(c.userReply);
    if (c.passReply) peer.Expect("AUTHINFO PASS secret").Line(c.passReply);
    if (c.runs) peer.Expect("TEST").Line("200 done").Expect("QUIT").Line("205 bye");
    // After a refused password the client closes without QUIT, so in that case the close follows
    // the reply to PASS directly.
    peer.ExpectClosed();
    peer.Start();
    UseNewsServer(peer.Port());
    ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
    // A refused login never finishes the task, so an error must end the wait too.
    ASSERT_TRUE(PumpMessagesUntil([&] { return TestTask::finished == 1 || !dialogs.errors.empty(); })) << LogText();
    if (c.runs) {
      EXPECT_TRUE(Logged("Connected.")) << LogText();
      Quit(peer);
    } else {
      ASSERT_EQ(dialogs.errors.size(), 1u);
      EXPECT_EQ(dialogs.errors[0].reason, "Error reported by Server: 482 bad credentials.");
      EXPECT_EQ(dialogs.errors[0].when, "Logging into news server.");
      EXPECT_FALSE(Logged("Connected."));
      EXPECT_EQ(TestTask::aborted, 1);
      EXPECT_TRUE(PumpMessagesUntil([&] { return !News(); }));
      EXPECT_TRUE(peer.Wait()) << peer.Failure();
    }
    // Neither a refusal nor a server without AUTHINFO switches the login setting off.
    EXPECT_EQ(GetIntParam(Setting::ProfileDoAuthorization), 1);
    if (!c.passReply) {
      // This reply has no full stop of its own, so one is added, while the one in "482 bad
      // credentials." is not doubled.
      EXPECT_TRUE(Logged("Error reported by Server: 500 unknown command."));
    }
    EXPECT_TRUE(Logged("   <AUTHINFO USER joe"));
    EXPECT_EQ(LogText().find("secret"), std::string::npos);

    // A refused password is asked again; an accepted one is remembered.
    dialogs.passwords = {"again"};
    std::string password;
    EXPECT_TRUE(Mgr().NewsPassword(password));
    // Without AUTHINFO the password was never sent, yet "secret" is still remembered: only a
    // refusal makes the client forget it.
    EXPECT_EQ(password, c.runs ? "secret" : "again");
  }
}

TEST_F(NntpSessionTest, ARefusedConnectIsRetriedTwiceAfterThePause) {
  // This object must live through the whole test, so that the port goes on refusing.
  RefusingPort refusing;
  ASSERT_NE(refusing.Port(), 0);
  UseNewsServer(refusing.Port());
  // Two retries after the first attempt make the "of 3" in the messages.
  SetIntParam(Setting::OnlineRetryConnectAttempts, 2);
  SetIntParam(Setting::OnlineRetryConnectPause, 30);
  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(PumpMessagesUntil([&] { return NewsState(TaskMgrX::State::RetryConnect); }));
    std::string pausing = "Connection attempt " + std::to_string(attempt) + " of 3 failed.  Pausing.";
    EXPECT_EQ(News()->StatusText(), pausing);
    EXPECT_FALSE(Logged(pausing));  // shown, not logged
    // After 29 of the 30 seconds the pause must still hold; the last second below ends it and
    // starts the next attempt.
    AdvanceClock(29000);
    Tick(TaskMgr::kNewsSlot);
    EXPECT_TRUE(NewsState(TaskMgrX::State::RetryConnect));
    AdvanceClock(1000);
    Tick(TaskMgr::kNewsSlot);
    EXPECT_TRUE(Logged("Connecting to server 127.0.0.1 (Attempt " + std::to_string(attempt + 1) + " of 3).")) << LogText();
    // Leaves the Connecting state before the next round looks for RetryConnect. After the third
    // attempt the connection goes away instead, which ends this wait as well.
    PumpMessagesUntil([&] { return !NewsState(TaskMgrX::State::Connecting); });
  }
  ASSERT_TRUE(PumpMessagesUntil([&] { return !dialogs.errors.empty(); }));
  EXPECT_TRUE(Logged("Loading winsock driver."));
  EXPECT_EQ(dialogs.errors[0].reason, "Error reported by winsock driver: Connection refused by server (Error 10061)");
  EXPECT_EQ(TestTask::aborted, 1);
  EXPECT_FALSE(News());
}

TEST_F(NntpSessionTest, IdleTimeQuitsAndKeepAliveIsNotActivity) {
  SetIntParam(Setting::OnlineSendKeepAliveMsgs, 1);
  ScriptedPeer peer(15000);
  peer.Line("200 news").Expect("MODE READER").Line("200 ok");
  // One HELP for each of the four minutes. The reply runs to the lone dot; "..dot" is a text line
  // with its leading dot doubled and must not end it.
  for (int i = 0; i < 4; ++i) peer.Expect("HELP").Line("100 Legal commands").Line("  article").Line("..dot").Line(".");
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  Open(peer);
  ASSERT_TRUE(PumpMessagesUntil([&] { return NewsState(TaskMgrX::State::Idle); })) << LogText();
  DWORD connected = Clock();
  for (int minute = 1; minute <= 4; ++minute) {
    // The clock is set from the time of connecting, not advanced, so the steps add up to exact
    // minutes.
    SetClock(connected + minute * 60000);
    Tick(TaskMgr::kNewsSlot);
    ASSERT_TRUE(PumpMessagesUntil([&] { return NewsState(TaskMgrX::State::Idle); })) << minute;
  }
  // The idle limit is 300 seconds from connecting. Had the keep-alive at 240 seconds counted as
  // activity, the connection would last until 540 and the QUIT below would not come.
  SetClock(connected + 299000);
  Tick(TaskMgr::kNewsSlot);
  EXPECT_TRUE(NewsState(TaskMgrX::State::Idle));
  SetClock(connected + 300000);
  Tick(TaskMgr::kNewsSlot);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !News(); }));
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(NntpSessionTest, AServerThatClosesWhileIdleIsOnlyLogged) {
  ScriptedPeer peer;
  // The pause lets the client finish connecting, so that the close falls into its idle time.
  peer.Line("200 news").Expect("MODE READER").Line("200 ok").Pause(100).Close();
  Open(peer);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Logged("Connected."); }));
  EXPECT_TRUE(PumpMessagesUntil([&] { return !News(); }));
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  EXPECT_TRUE(Logged("Connection closed by server."));
  EXPECT_TRUE(dialogs.errors.empty());
}

// A keep-alive that times out gives up the connection quietly; a late reply can never be read as
// the answer to the next command, which goes out on a new connection.
TEST_F(NntpSessionTest, AKeepAliveWithoutAnswerClosesTheSocketQuietly) {
  SetIntParam(Setting::OnlineSendKeepAliveMsgs, 1);
  SetIntParam(Setting::TimingResponseTimeout, 1);
  ScriptedPeer peer;
  // The client gives up this connection without a QUIT, so the script expects the close straight
  // after HELP.
  peer.Line("200 news").Expect("MODE READER").Line("200 ok").Expect("HELP").ExpectClosed();
  // The second connection goes through the whole opening again before TEST is sent.
  peer.Accept().Line("200 again").Expect("MODE READER").Line("200 ok").Expect("TEST").Line("200 done");
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  Open(peer);
  ASSERT_TRUE(PumpMessagesUntil([&] { return NewsState(TaskMgrX::State::Idle); }));
  AdvanceClock(60000);
  Tick(TaskMgr::kNewsSlot);
  ASSERT_TRUE(PumpMessagesUntil([&] { return NewsState(TaskMgrX::State::WaitingForAlive); }));
  // The response time-out is 1 second, so a little more has to pass here; the poll then makes the
  // session notice it.
  PumpMessagesFor(1100);
  PollSession(*Mgr().Session());
  ASSERT_TRUE(PumpMessagesUntil([&] { return !News(); })) << LogText();
  EXPECT_TRUE(Logged("Operation timed out."));

  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
  ASSERT_TRUE(PumpMessagesUntil([] { return TestTask::finished == 1; })) << LogText() << peer.Failure();
  EXPECT_EQ(TestTask::lastReply, "200 done");
  Quit(peer);
  EXPECT_TRUE(dialogs.errors.empty());
}

// The reply to MODE READER is no answer to the next command: a time-out fails the step with no
// reply code, and a reply that comes too late never reaches the connection.
TEST_F(NntpSessionTest, ATimeOutFailsTheStepWithoutAReply) {
  SetIntParam(Setting::TimingResponseTimeout, 1);
  ScriptedPeer peer;
  peer.Line("200 news").Expect("MODE READER").Line("200 ok").Expect("TEST").ExpectClosed();
  peer.Start();
  UseNewsServer(peer.Port());
  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
  // The test task waits for its reply in this borrowed state, so reaching it shows that the step
  // has begun.
  ASSERT_TRUE(PumpMessagesUntil([&] { return NewsState(TaskMgrX::State::WaitingForNewGroups); }));
  PumpMessagesFor(1100);
  PollSession(*Mgr().Session());
  ASSERT_TRUE(PumpMessagesUntil([&] { return !dialogs.errors.empty(); }));
  EXPECT_EQ(dialogs.errors[0].reason, "Operation timed out.");
  // A code left over from the reply to MODE READER would be 200 here.
  EXPECT_EQ(TestTask::codeAtFailure, 0);
  EXPECT_EQ(TestTask::aborted, 1);
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

}  // namespace
