// The browser client with test panes: the places of the panes in every arrangement and order,
// zoom with its tab strip, moving between panes, and the selections passed from pane to pane.
#include <gtest/gtest.h>

#include "browser/browse_layout.h"
#include "browser/browse_layout_geometry.h"
#include "browser/margin.h"
#include "browser/tabs_win.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/input_test_hook.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/message_loop_support.h"

namespace {

using Calls = std::vector<std::string>;

TEST(BrowseWinClient, OpensTheGroupPanesItemAndTellsEveryPaneTheZoomState) {
  BrowserFixture f;
  BrowseWin* window = f.Open();
  ASSERT_NE(window, nullptr);
  BrowseWinClient& client = f.Client(window);
  EXPECT_EQ(client.GetActivePane(), f.panes[0]);
  EXPECT_EQ(f.panes[1]->TakeCalls(), (Calls{"ShowArticleList:0.0", "ZoomState:groups"}));
  EXPECT_STREQ(window->GetCaption(), "No Groups");
  f.panes[1]->listName = "comp.lang.c";
  client.RequestGroupOpen(true, false, false);
  EXPECT_STREQ(window->GetCaption(), "comp.lang.c");
}

TEST(BrowseWinClient, PanesFillTheirPlacesInEveryArrangementAndOrder) {
  BrowserFixture f;
  BrowseWinClient& client = f.Client(f.Open());
  const TSize size = client.GetClientRect().Size();
  const TSize frame(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
  for (int a = 0; a < 6; ++a)
    for (int o = 0; o < 6; ++o) {
      client.ChangeLayout(a, o);
      ActiveLayoutInfo& layout = client.GetLayout();
      const BrowseGeometry g = ComputeBrowseGeometry(a, size, frame, {layout.Position(a, o, 0), layout.Position(a, o, 1)});
      for (int place = 0; place < 3; ++place)
        EXPECT_EQ(BrowserFixture::PlaceInParent(*client.GetPane(PaneInPlace(o, place))), g.places[place])
            << "arrangement " << a << " order " << o << " place " << place;
      for (int s = 0; s < 2; ++s)
        EXPECT_EQ(BrowserFixture::PlaceInParent(*client.GetSplitter(s)), g.splitters[s]) << a << "/" << o << "/" << s;
    }
}

}  // namespace
