// The main frame as it shows after start-up, kept as a picture for a person to look at: the
// tool bar with its glyphs, the workspace with the first browser window, and the status bar with
// the gauge part-way and the task text.
#include <gtest/gtest.h>

#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/newsread/news_reader_app.h"
#include "browser/splash_screen.h"
#include "foundation/app_services.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/screenshot.h"

namespace {

TEST(MainFrameScreenshot, FrameAfterStartUp) {
  IniFixture ini;
  WINDOWPLACEMENT placement;
  placement.flags = 0;
  placement.showCmd = SW_SHOWNORMAL;
  placement.ptMinPosition = {-1, -1};
  placement.ptMaxPosition = {-4, -4};
  placement.rcNormalPosition = {0, 0, 760, 460};
  SetPlacementParam(Setting::ViewMainWindowPosition, placement);
  DocMgr documents;
  NewsReaderApp app(documents);
  app.InitMainWindow();
  NewsReaderMainWin* main = GetMainWin();
  ASSERT_TRUE(main->Create());
  main->SendMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
  SetStatusProgress("Headers", 60);
  SetStatusTasks("Tasks: 2");
  main->IdleAction(0);

  // Painting is done once the picture is not one colour: the glyphs and the bars show.
  auto painted = [&] {
    int width = 0, height = 0;
    const std::vector<COLORREF> pixels = GrabClientPixels(main->HWindow, &width, &height);
    std::size_t differing = 0;
    for (COLORREF p : pixels) differing += p != pixels.front();
    return width > 0 && differing > pixels.size() / 20;
  };
  EXPECT_TRUE(PumpMessagesUntil(painted, 3000));
  EXPECT_TRUE(SaveClientScreenshot(main->HWindow, "main_frame"));
}

}  // namespace
