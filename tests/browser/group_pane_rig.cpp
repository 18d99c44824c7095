/*
 * Builds the main frame and one browser window, whose callback makes the three panes and keeps
 * pointers for the tests, then lets the messages of start-up run.
 */
#include "tests/browser/group_pane_rig.h"

#include "browser/article_list_pane.h"
#include "browser/article_pane.h"
#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "store/store_neighbours.h"
#include "tests/browser/main_window_start.h"
#include "tests/support/message_pump.h"
#include "toolkit/list_browser.h"

GroupPaneRig::GroupPaneRig(OtherPanes others) {
  NewsReaderMainWin* main = StartMainWindow(app, 800, 600);
  window = OpenBrowserWindow(main->GetNewsReaderClient(), [this, others](BrowseWinClient& client) {
    groups = new CabinetPane(&client);
    if (others == kRealPanes)
      return std::array<Pane*, 3>{groups, new ArticleListPane(&client, documents), new ArticlePane(&client, documents)};
    listPane = new TestPane(&client, "list");
    return std::array<Pane*, 3>{groups, listPane, new TestPane(&client, "text")};
  });
  PumpMessagesFor(20);
  // With the real panes listPane stays null. Otherwise the calls made during start-up are taken
  // here, so a test sees those that follow.
  if (listPane) listPane->TakeCalls();
}

// This body runs before the members are destroyed, so app and documents still exist during the
// reset.
GroupPaneRig::~GroupPaneRig() { ResetStoreNeighbours(); }

void GroupPaneRig::Select(long row) const { groups->GetList()->SetCurrentRow(row, true); }
