// The program-wide commands at the end of the command route and their enablers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <sys/stat.h>

#include "browser/newsread/news_reader_app.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/event_handler.h"
#include "platform/win/desktop_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"
#include "store/out_box_links.h"
#include "tests/browser/busy_task.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/scripted_dialog.h"

namespace {

class AppCommandsTest : public ::testing::Test {
 protected:
  IniFixture ini;
  DocMgr documents;
  NewsReaderApp app{documents};

  ~AppCommandsTest() override { GetTaskMgr().DisconnectAll(false, true); }

  // The route reaches the application through its base, as the frame sees it.
  TEventHandler& Handler() { return app; }
  void Command(UINT id) {
    TEventInfo info(WM_COMMAND, id);
    ASSERT_TRUE(Handler().Find(info)) << id;
    TEventHandler::Dispatch(info, id, 0);
  }
  TCommandEnabler Enabler(UINT id) {
    TCommandEnabler enabler(id);
    TEventInfo info(WM_COMMAND_ENABLE, id);
    if (Handler().Find(info)) TEventHandler::Dispatch(info, 0, reinterpret_cast<LPARAM>(&enabler));
    return enabler;
  }
};

TEST_F(AppCommandsTest, NewHeadersWithoutSubscribedGroupsSaySoAndQueueNothing) {
  QueueMessageBoxAnswer(IDOK);
  Command(4376);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "There are no subscribed groups.");
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_FALSE(GetTaskMgr().HasActiveTasks(true));
}

TEST_F(AppCommandsTest, MarkedBodiesNeedANewsServer) {
  SetStringParam(Setting::ServersNewsServer, "");
  QueueMessageBoxAnswer(IDOK);
  Command(4383);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("News Server"), std::string::npos);
}

TEST_F(AppCommandsTest, StopAllTasksIsEnabledOnlyWhileTasksRun) {
  EXPECT_FALSE(Enabler(4402).IsEnabled());
  ASSERT_TRUE(StartBusyTask());
  EXPECT_TRUE(Enabler(4402).IsEnabled());
  EXPECT_EQ(Enabler(4391).GetCheck(), 0);  // the idle slot is no server connection
}

TEST_F(AppCommandsTest, BarSwitchesFlipTheirSettingAndShowIt) {
  for (auto [command, setting] : {std::pair{4340u, int{Setting::ViewShowToolBar}}, std::pair{4341u, int{Setting::ViewShowStatusBar}}}) {
    const int before = GetIntParam(setting);
    EXPECT_EQ(Enabler(command).GetCheck(), before ? 1 : 0);
    Command(command);
    EXPECT_EQ(GetIntParam(setting), before ? 0 : 1);
    EXPECT_EQ(Enabler(command).GetCheck(), before ? 0 : 1);
  }
}

TEST_F(AppCommandsTest, ThePopupsAreAlwaysEnabled) {
  EXPECT_TRUE(Enabler(4307).IsEnabled());
  EXPECT_TRUE(Enabler(4308).IsEnabled());
}

}  // namespace

namespace {

// The outbox queues its tasks through the application while it lives.
TEST(AppOutBoxLinksTest, TheOutBoxReachesTheTaskManagerWhileTheApplicationLives) {
  IniFixture ini;
  DocMgr documents;
  {
    NewsReaderApp app{documents};
    ASSERT_NE(GetOutBoxLinks(), nullptr);
    SetStringParam(Setting::ServersNewsServer, "");
    QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(GetOutBoxLinks()->CheckNewsServerSet());
    EXPECT_EQ(ShownMessageBoxes().size(), 1u);
  }
  EXPECT_EQ(GetOutBoxLinks(), nullptr);
}

}  // namespace

namespace {

// The check is offered only with POP3 mail in use and no check already under way.
TEST_F(AppCommandsTest, CheckMailFollowsTheMailMode) {
  SetIntParam(Setting::EMailMode, 0);
  EXPECT_FALSE(Enabler(4881).IsEnabled());
  SetIntParam(Setting::EMailMode, 1);
  EXPECT_TRUE(Enabler(4881).IsEnabled());
}

}  // namespace

namespace {

// An exception that leaves a handler is shown under the product's name and ends nothing.
TEST_F(AppCommandsTest, AnEscapedExceptionIsShownUnderTheProductName) {
  QueueMessageBoxAnswer(IDOK);
  app.HandleException(std::make_exception_ptr(std::runtime_error("Disk trouble.")));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Disk trouble.");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Kolvi");
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace

namespace {

// The help commands open the pages beside "kolvi.hlp" in the shared directory; the close quits
// help only once it was used.
TEST_F(AppCommandsTest, HelpCommandsOpenTheirPages) {
  ::mkdir(SharedPath("kolvi_help").c_str(), 0700);
  WriteWholeFile(SharedPath("kolvi_help/index.html"), "<p>index</p>");
  WriteWholeFile(SharedPath("kolvi_help/4431.html"), "<p>how to</p>");
  const std::pair<UINT, const char*> cases[] = {
      {4429, "index.html"}, {4430, "index.html"}, {4431, "4431.html"}, {4434, "index.html"}, {4432, "index.html"}};
  for (auto [command, page] : cases) {
    Command(command);
    EXPECT_EQ(ShownHelpPage(), SharedPath("kolvi_help/") + page) << command;
  }
  ASSERT_TRUE(app.CanClose());
  EXPECT_EQ(ShownHelpPage(), "");
}

TEST_F(AppCommandsTest, RefreshGroupsListRunsItsDialog) {
  static bool shown = false;
  shown = false;
  OnNextDialog([](HWND h) {
    shown = true;
    PressButton(h, IDCANCEL);
  });
  Command(4382);
  EXPECT_TRUE(shown);
}

}  // namespace
