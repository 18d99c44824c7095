// The debug log "kolvi.log": its START and STOP lines, append mode, open and write failures, and
// the WinSock trace lines that Debugging/WinsockLog adds.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/ini_paths.h"
#include "foundation/product.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "online/debug_log.h"
#include "online/win_sock_session.h"
#include "online/win_socket.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class DebugLogTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so one left open by a failed test is closed before the
  // next begins. StopDebugLog can throw, and an exception leaving a destructor would end the
  // program.
  ~DebugLogTest() override {
    if (IsDebugLogOpen()) {
      try {
        StopDebugLog();
      } catch (...) {
      }
    }
  }

  std::string LogPath() const { return HomePath("kolvi.log"); }

  // The texts of the log's lines after their tick counts; every line must end in CR LF.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    std::istringstream in(ReadWholeFile(LogPath()));
    std::string line;
    // getline splits at the LF and leaves the CR, which is checked and then removed. "1234 STOP"
    // with its CR becomes "STOP".
    while (std::getline(in, line)) {
      EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
      line.pop_back();
      std::size_t blank = line.find(' ');
      EXPECT_NE(blank, std::string::npos);
      // The first character that is no digit must be the first blank, so the tick count holds
      // digits only.
      EXPECT_EQ(line.find_first_not_of("0123456789"), blank) << line;
      texts.push_back(line.substr(blank + 1));
    }
    return texts;
  }

  std::string StartLine() const { return std::string("START Kolvi ") + kProductVersion; }

  IniFixture ini;
};

TEST_F(DebugLogTest, StartsAndStops) {
  // With the log closed a line is dropped without creating the file.
  WriteDebugLogLine("before");
  EXPECT_FALSE(PathExists(LogPath()));
  ToggleDebugLog();
  EXPECT_TRUE(IsDebugLogOpen());
  WriteDebugLogLine("BACK Connecting to server news.example.com.");
  ToggleDebugLog();
  EXPECT_FALSE(IsDebugLogOpen());
  WriteDebugLogLine("after");
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{StartLine(), "BACK Connecting to server news.example.com.", "STOP"}));
}

TEST_F(DebugLogTest, AppendKeepsEarlierSessions) {
  // The passes share one file. Without append the second start empties it, so one session remains.
  // With append that session stays and two more follow: three sessions, six lines.
  for (int append : {0, 1}) {
    SetIntParam(Setting::DebuggingAppendLog, static_cast<std::int16_t>(append));
    StartDebugLog();
    StopDebugLog();
    StartDebugLog();
    StopDebugLog();
    std::vector<std::string> expected{StartLine(), "STOP"};
    if (append) expected.insert(expected.begin(), {StartLine(), "STOP", StartLine(), "STOP"});
    EXPECT_EQ(LogTexts(), expected) << append;
  }
}

TEST_F(DebugLogTest, StartsWithTheProgramWhenSet) {
  StartDebugLogAtStartup();
  EXPECT_FALSE(IsDebugLogOpen());
  SetIntParam(Setting::DebuggingFileLog, 1);
  StartDebugLogAtStartup();
  EXPECT_TRUE(IsDebugLogOpen());
  StopDebugLog();
  StopDebugLog();  // closed already: nothing
  EXPECT_EQ(LogTexts(), (std::vector<std::string>{StartLine(), "STOP"}));
}

TEST_F(DebugLogTest, FileThatCannotBeCreated) {
  // A directory under the log's name makes opening it for writing fail whatever rights the test
  // runs with.
  ASSERT_EQ(mkdir(LogPath().c_str(), 0700), 0);
  try {
    ToggleDebugLog();
    FAIL() << "a directory in the log's place must refuse it";
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), 4796);
    EXPECT_EQ(error.Location(), MakeLocation(16, 86, 156));
    std::string text = error.what();
    // Only the beginning is compared, since the system's own reason follows in the brackets.
    EXPECT_EQ(text.rfind("Unable to create log file " + LogPath() + " (", 0), 0u) << text;
  }
  EXPECT_FALSE(IsDebugLogOpen());
}

TEST_F(DebugLogTest, WriteErrorIsReportedAtTheClose) {
  // Opening this device succeeds but every write to it fails as if the disk were full. Starting
  // and writing must not throw; the loss is reported by StopDebugLog, which still leaves the log
  // closed.
  ASSERT_EQ(symlink("/dev/full", LogPath().c_str()), 0);
  StartDebugLog();
  WriteDebugLogLine("lost");
  try {
    StopDebugLog();
    FAIL() << "writes to a full device must be reported";
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), 4795);
    EXPECT_EQ(std::string(error.what()),
              "An error occurred writing log file " + LogPath() + ".  Some information may have been lost.");
  }
  EXPECT_FALSE(IsDebugLogOpen());
}

TEST_F(DebugLogTest, WinSockCallsAreTracedOnlyWhenAsked) {
  for (int traced : {0, 1}) {
    SetIntParam(Setting::DebuggingWinsockLog, static_cast<std::int16_t>(traced));
    StartDebugLog();
    {
      // The socket is destroyed before the session, so closesocket is traced ahead of WSACleanup,
      // and both before STOP.
      WinSockSession session(WINSOCK_VERSION);
      WinSocket socket(session, WinSocket::kTcp);
    }
    StopDebugLog();
    std::vector<std::string> texts = LogTexts();
    if (!traced) {
      EXPECT_EQ(texts, (std::vector<std::string>{StartLine(), "STOP"}));
      continue;
    }
    // START, two lines each for WSAStartup, socket and closesocket, one for WSACleanup, and STOP
    // make nine. More may follow WSACleanup, so STOP is looked for at the end and not by its
    // index.
    ASSERT_GE(texts.size(), 9u);
    // The version is written in hexadecimal: 101 is 0x0101, WinSock 1.1.
    EXPECT_EQ(texts[1], "SOCK WSAStartup( ver=101)");
    EXPECT_EQ(texts[2].rfind("SOCK    ret=0 ver=101 hi=101 des=", 0), 0u) << texts[2];
    EXPECT_EQ(texts[3], "SOCK socket( type=1 prot=6)");
    EXPECT_EQ(texts[4].rfind("SOCK    ret s=", 0), 0u) << texts[4];
    EXPECT_EQ(texts[5].rfind("SOCK closesocket( s=", 0), 0u) << texts[5];
    EXPECT_EQ(texts[6], "SOCK    ret OK");
    EXPECT_EQ(texts[7], "SOCK WSACleanup()");
    EXPECT_EQ(texts.back(), "STOP");
  }
}

}  // namespace
