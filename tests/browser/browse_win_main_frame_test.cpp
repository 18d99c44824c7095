// A browser window with its real panes in the program's main frame: the three panes, the group
// pane's menu merged into the frame's, and a folder chosen in the group pane opening in the
// message list with its name as the caption, the headers following the focus.
#include <gtest/gtest.h>

#include "browser/article_list_pane.h"
#include "browser/article_pane.h"
#include "browser/browse_win.h"
#include "browser/cabinet_pane.h"
#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/newsread/news_reader_app.h"
#include "platform/framework/menu_descr.h"
#include "store/docmgr/doc_mgr.h"
#include "toolkit/header_win.h"
#include "store/group_rec.h"
#include "store/store_neighbours.h"
#include "tests/browser/main_window_start.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "toolkit/list_browser.h"

namespace {

TEST(BrowseWinInMainFrame, OpensWithTheThreePanesAndTheGroupPanesMenu) {
  IniFixture ini;
  WriteGroupFiles({{"comp.lang.c", kGroupSubscribed, 1}, {"Inbox", kGroupFolder, 2}});
  {
    DocMgr documents;
    NewsReaderApp app{documents};
    NewsReaderMainWin* main = StartMainWindow(app, 800, 600);
    // Start-up opened a browser window already; the main menu alone has fewer popups.
    const TMenuDescr mainMenu(IDM_MAINMENU);
    int menusBefore = 0;
    for (int group = 0; group < TMenuDescr::NumGroups; ++group) menusBefore += mainMenu.GetGroupCount(group);
    BrowseWin* window = OpenBrowserWindow(main->GetNewsReaderClient());
    PumpMessagesFor(20);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), &main->GetNewsReaderClient());
    EXPECT_TRUE(IsZoomed(window->HWindow));
    BrowseWinClient& client = window->GetBrowseClient();
    auto* groups = dynamic_cast<CabinetPane*>(client.GetPane(kGroupPane));
    ASSERT_NE(groups, nullptr);
    EXPECT_NE(dynamic_cast<ArticleListPane*>(client.GetPane(kListPane)), nullptr);
    EXPECT_NE(dynamic_cast<ArticlePane*>(client.GetPane(kTextPane)), nullptr);
    EXPECT_EQ(client.GetActivePane(), groups);
    EXPECT_GT(GetMenuItemCount(main->GetMenu()), menusBefore);
    // Both rows are in the subscribed view: the folder is the second.
    groups->GetList()->SetCurrentRow(1, false);
    client.RequestGroupOpen(true, true, false);
    PumpMessagesFor(20);
    EXPECT_STREQ(window->GetCaption(), "Inbox");
    EXPECT_EQ(client.GetActivePane(), client.GetPane(kListPane));
    // Each list's header goes inactive when the focus leaves its pane.
    for (Pane* pane : {client.GetPane(kListPane), static_cast<Pane*>(groups)}) {
      pane->SetFocus();
      ASSERT_TRUE(pane->GetHeader()->IsActive());
      client.GetPane(kTextPane)->SetFocus();
      EXPECT_FALSE(pane->GetHeader()->IsActive());
    }
    main->Destroy();
  }
  ResetStoreNeighbours();
}

}  // namespace
