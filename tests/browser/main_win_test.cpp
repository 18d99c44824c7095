// The main frame's settings-changed message and its new-mail notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/newsread/app_globals.h"
#include "browser/newsread/news_reader_app.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/window.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"
#include "tests/support/ini_fixture.h"

namespace {

std::vector<std::string> received;

class Recorder : public TWindow {
 public:
  Recorder(TWindow* parent, const char* name) : TWindow(parent, name) { Attr.Style = WS_CHILD; }
  LRESULT EvSettings(WPARAM wParam, LPARAM) {
    received.push_back(std::string(GetCaption()) + ":" + std::to_string(wParam));
    return 0;
  }
  DECLARE_RESPONSE_TABLE(Recorder);
};

DEFINE_RESPONSE_TABLE(Recorder, TWindow, Response::Message<&Recorder::EvSettings>(WM_USER + 16))

class MainWinTest : public ::testing::Test {
 protected:
  IniFixture ini;
  DocMgr documents;
  NewsReaderApp app{documents};
  TWindow* main = nullptr;

  MainWinTest() {
    app.InitMainWindow();
    main = GetMainWindow();
    received.clear();
  }
};

TEST_F(MainWinTest, SettingsChangesReachEveryDescendantDepthFirst) {
  auto* a = new Recorder(main, "a");
  new Recorder(a, "a1");
  new Recorder(main, "b");
  main->Create();
  SetN changed(200);
  changed.Set(Setting::ViewShowToolBar);
  SendMessage(main->GetHandle(), WM_USER + 16, 7, reinterpret_cast<LPARAM>(&changed));
  EXPECT_EQ(received, (std::vector<std::string>{"a:7", "a1:7", "b:7"}));
}

TEST_F(MainWinTest, NewMailNoticeTextsFollowTheCountAndTheAlertSetting) {
  main->Create();
  SetIntParam(Setting::EMailAlertBox, 1);
  for (int i = 0; i < 3; ++i) QueueMessageBoxAnswer(IDOK);
  for (WPARAM count : {0, 1, 5}) SendMessage(main->GetHandle(), WM_USER + 22, count, 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 3u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "You have no new email.");
  EXPECT_EQ(ShownMessageBoxes()[1].text, "You have 1 new email message.");
  EXPECT_EQ(ShownMessageBoxes()[2].text, "You have 5 new email messages.");

  SetIntParam(Setting::EMailAlertBox, 0);
  SendMessage(main->GetHandle(), WM_USER + 22, 2, 0);
  EXPECT_EQ(ShownMessageBoxes().size(), 3u);
}

}  // namespace
