// A browser window with a group list, kept as a picture for a person to look at: the header with
// the cabinet's title, the rows with their icons, counts and names, the opened group's messages
// in the message list, the splitters and the message text pane.
#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/input_test_hook.h"
#include "store/article_list.h"
#include "store/group_rec.h"
#include "tests/browser/group_pane_rig.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/screenshot.h"
#include "toolkit/list_browser.h"

namespace {

TEST(BrowserScreenshot, GroupListInABrowserWindow) {
  IniFixture ini;
  WriteGroupFiles({{"alt.binaries.pictures", kGroupNew, 1, 4},
                   {"comp.lang.c", kGroupSubscribed, 2, 128},
                   {"comp.os.linux.misc", kGroupSubscribed | kGroupMarked, 3, 17},
                   {"news.announce.newgroups", 0, 4},
                   {"rec.arts.books", kGroupSubscribed, 5},
                   {"Inbox", kGroupFolder | kGroupSubscribed, 6, 2},
                   {"Sent", kGroupFolder, 7}});
  std::vector<TestArticle> articles(4);
  const char* const subjects[] = {"Kernel 6.x on old laptops", "Re: Kernel 6.x on old laptops", "Which editor?", "Mounting a USB disk"};
  for (std::size_t i = 0; i < articles.size(); ++i) {
    articles[i].subject = subjects[i];
    articles[i].date = 1797840000 + static_cast<std::int32_t>(i) * 3600;
    articles[i].body = std::string("Subject: ") + subjects[i] + "\r\n\r\nbody\r\n";
  }
  articles[0].links = kFirstOfThread;
  articles[1].links = kLastOfThread;
  articles[1].parent = MessageIdOf(articles[0], 0);
  WriteArticleDatabase(3, articles);
  SetIntParam(Setting::ViewInitialView, 0);
  GroupPaneRig rig(GroupPaneRig::kRealPanes);
  ArticleListView(rig.documents, rig.Groups().GetView().GetCabinet().GetArticleListDocId(2), true)->MarkAllRead(false);
  rig.Select(2);
  rig.Groups().OpenSelectedItem();
  rig.Groups().GetList()->SetFocus();
  PumpMessagesFor(50);

  int width = 0, height = 0;
  const std::vector<COLORREF> pixels = GrabClientPixels(rig.Window().GetHandle(), &width, &height);
  ASSERT_GT(width, 0);
  std::size_t differing = 0;
  for (COLORREF p : pixels) differing += p != pixels.front();
  EXPECT_GT(differing, pixels.size() / 50);
  EXPECT_TRUE(SaveClientScreenshot(rig.Window().GetHandle(), "browser_group_list"));
}

}  // namespace
