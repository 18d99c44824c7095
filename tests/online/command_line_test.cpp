// A setting with a line break never reaches a server as a second command.
#include "online/command_line.h"

#include <gtest/gtest.h>

#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "tests/online/task_mgr_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_peer.h"

namespace {

class CommandLineTest : public ::testing::Test, public TaskMgrFixture {};

TEST_F(CommandLineTest, AUserNameWithALineBreakIsNotSent) {
  SetIntParam(Setting::ProfileDoAuthorization, 1);
  // Sent as it stands, this name would end its own command at the line break and give the server
  // "QUIT" as the next one.
  SetStringParam(Setting::ProfileUserName, "joe\r\nQUIT");
  dialogs.passwords = {"secret"};
  ScriptedPeer peer;
  // The peer expects the connection to close right after its second reply, so any command sent
  // after MODE READER, even a part of the login, fails the script.
  peer.Line("200 news").Expect("MODE READER").Line("200 ok").ExpectClosed();
  peer.Start();
  UseNewsServer(peer.Port());
  ASSERT_TRUE(Mgr().QueueOnNewsConnection(std::make_unique<TestTask>()));
  ASSERT_TRUE(PumpMessagesUntil([&] { return !dialogs.errors.empty(); })) << LogText();
  EXPECT_EQ(dialogs.errors[0].reason, ResourceString(4799));
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  EXPECT_EQ(peer.Transcript().find("joe"), std::string::npos);
  Mgr().DisconnectAll(false, false);
  // The session goes away only while messages are handled, so the test pumps them before the
  // fixture is torn down.
  PumpMessagesUntil([&] { return !Mgr().Session(); }, 2000);
}

TEST(CheckCommandLine, RefusesLineBreaksAndNul) {
  EXPECT_NO_THROW(CheckCommandLine("GROUP comp.lang.misc"));
  // The length 3 is given because a string made from the literal alone would end at its NUL.
  for (const std::string& bad : {std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)})
    EXPECT_THROW(CheckCommandLine(bad), XError);
}

}  // namespace
