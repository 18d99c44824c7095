// Browser windows smaller than the MDI client their splitter offsets were made for: tiled
// three at a time in a frame restored from maximized, every pane of every window keeps at least
// its smallest size, and the stored offsets stay as they were.
#include <gtest/gtest.h>

#include <vector>

#include "browser/browse_layout.h"
#include "browser/browse_win.h"
#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/newsread/news_reader_app.h"
#include "browser/pane.h"
#include "platform/framework/mdi_client.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_rec.h"
#include "tests/browser/main_window_start.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/screenshot.h"

namespace {

TEST(BrowserPanesFit, TiledBrowsersInARestoredFrameShowEveryPane) {
  IniFixture ini;
  WriteGroupFiles({{"comp.lang.c", kGroupSubscribed, 1}});
  DocMgr documents;
  NewsReaderApp app{documents};
  // Starting up may already open browser windows, so the loop below adds just as many as are
  // needed to reach three.
  NewsReaderMainWin* main = StartMainWindow(app, 760, 560);
  PumpMessagesFor(20);
  NewsReaderMDIClient& mdi = main->GetNewsReaderClient();
  while (mdi.GetMDIChildren().size() < 3) ASSERT_NE(OpenBrowserWindow(mdi), nullptr);
  PumpMessagesFor(20);
  std::vector<BrowseWin*> browsers;
  // The cast gives null for a child that is not a browser window; the entries are checked before
  // they are used.
  for (TMDIChild* child : mdi.GetMDIChildren()) browsers.push_back(dynamic_cast<BrowseWin*>(child));
  ASSERT_EQ(browsers.size(), 3u);
  ASSERT_NE(browsers[0], nullptr);
  ActiveLayoutInfo& layout = browsers[0]->GetBrowseClient().GetLayout();
  // Copies, because layout refers to the live record: compared with itself at the end, it would
  // match whatever had happened.
  const std::int16_t storedBefore[2] = {layout.Position(0, 0, 0), layout.Position(0, 0, 1)};

  ::ShowWindow(main->HWindow, SW_SHOWMAXIMIZED);
  PumpMessagesFor(20);
  // The messages are pumped after each step, so the windows have their new sizes before the next
  // one. The second tiling fits the three windows into the smaller, restored frame.
  mdi.SendMessage(WM_COMMAND, CM_TILECHILDREN, 0);
  PumpMessagesFor(20);
  ::ShowWindow(main->HWindow, SW_RESTORE);
  PumpMessagesFor(20);
  mdi.SendMessage(WM_COMMAND, CM_TILECHILDREN, 0);
  PumpMessagesFor(20);

  for (BrowseWin* browser : browsers) {
    ASSERT_NE(browser, nullptr);
    BrowseWinClient& client = browser->GetBrowseClient();
    const int minimum = client.GetFit().minimumPane;
    for (int pane = 0; pane < 3; ++pane) {
      // Just the size is used, so screen coordinates will do.
      const TRect r = client.GetPane(pane)->GetWindowRect();
      EXPECT_GE(r.Width(), minimum) << "pane " << pane;
      EXPECT_GE(r.Height(), minimum) << "pane " << pane;
    }
  }
  // Fitting the panes into a small window moves the splitters on screen only. If it wrote the
  // squeezed offsets back, enlarging the window would not bring the old arrangement back.
  EXPECT_EQ(layout.Position(0, 0, 0), storedBefore[0]);
  EXPECT_EQ(layout.Position(0, 0, 1), storedBefore[1]);
  SaveClientScreenshot(mdi.HWindow, "browsers_tiled_in_restored_frame");
}

}  // namespace
