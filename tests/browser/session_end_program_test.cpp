// SIGTERM and SIGINT end the running program as the end of a session does: a dialog that is open
// ends as if cancelled, the windows close and store their places, and the program exits with 0,
// leaving its databases whole.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <thread>

#include "platform/win/single_instance.h"
#include "store/article_list.h"
#include "store/group_file_view.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/program_process.h"
#include "tests/support/temp_dir.h"

namespace {

class SessionEndProgramTest : public GroupDbTest {
 protected:
  TempDir instances;
  SessionEndProgramTest() { setenv("KOLVI_INSTANCE_DIR", instances.Path().c_str(), 1); }
  ~SessionEndProgramTest() override { unsetenv("KOLVI_INSTANCE_DIR"); }
};

TEST_F(SessionEndProgramTest, ASignalClosesTheProgramInOrder) {
  struct Case {
    int signal;
    const char* settings;
  } cases[] = {
      // No news server: the first-run setup dialog is open when the signal comes.
      {SIGTERM, "[Timing]\nSplashTime=1\n"},
      // Set up: the browser window shows the subscribed group.
      {SIGINT, "[Timing]\nSplashTime=1\n[Servers]\nNewsServer=127.0.0.1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    WriteGroupFiles({{"alt.test", kGroupSubscribed, 7}});
    WriteArticleDatabase(7, std::vector<TestArticle>(3));
    WriteWholeFile(ini.IniPath(), c.settings);
    const pid_t program = StartProgram(ini.Dir().Path());
    ASSERT_GT(program, 0);
    const bool listening = WaitForPath(InstanceSocketPath("kolvi"), 10000);
    if (!listening) kill(program, SIGKILL);
    ASSERT_TRUE(listening);
    // Past the splash's second.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    kill(program, c.signal);
    EXPECT_EQ(WaitForExit(program, 10000), 0);

    EXPECT_NE(ReadWholeFile(ini.IniPath()).find("MainWindowPosition="), std::string::npos) << ReadWholeFile(ini.IniPath());
    EXPECT_EQ(NamesOf(ReadGroupFiles()), std::vector<std::string>{"alt.test"});
    GroupFileView groups(manager);
    ArticleListView list(manager, groups.GetArticleListDocId(0), true);
    EXPECT_EQ(list->GetCount(), 3u);
  }
}

}  // namespace
