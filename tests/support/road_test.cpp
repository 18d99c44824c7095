/*
 * Starts and ends the running program around each test and hands out its first browser window. A
 * test calls Start, may then point the settings at the scripted server, and calls CloseSplash to
 * let start-up go on.
 */
#include "tests/support/road_test.h"

#include "browser/article_list_pane.h"
#include "browser/article_pane.h"
#include "browser/browse_win.h"
#include "browser/cabinet_pane.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "store/def_group_props.h"

RoadTest::RoadTest() { ResetMessageBoxes(); }

RoadTest::~RoadTest() {
  // The program ends before the group defaults are reloaded and while the dialogs it was given
  // still exist.
  running.reset();
  DefGroupProps::ReloadDefaults();
}

void RoadTest::Start() {
  DefGroupProps::ReloadDefaults();
  running.emplace(900, 650, false);
  main = running->main;
  running->UseDialogs(&dialogs);
}

RoadTest::Browser RoadTest::CloseSplash() {
  running->CloseSplash();
  Browser browser;
  browser.window = ActiveBrowser();
  if (browser.window) {
    BrowseWinClient& client = browser.window->GetBrowseClient();
    browser.groups = dynamic_cast<CabinetPane*>(client.GetPane(kGroupPane));
    browser.list = dynamic_cast<ArticleListPane*>(client.GetPane(kListPane));
    browser.text = dynamic_cast<ArticlePane*>(client.GetPane(kTextPane));
  }
  return browser;
}

void RoadTest::UseScriptedNewsServer() {
  SetStringParam(Setting::ServersNewsServer, "127.0.0.1");
  // A port above 32767 turns negative in this cast: 50000 becomes -15536, with the same 16 bits.
  SetIntParam(Setting::ServersNNTPPort, static_cast<std::int16_t>(news.Port()));
}

std::string RoadTest::Trail() const {
  return dialogs.errors + " | peer: " + news.Failure() + " | sent: " + news.Transcript();
}
