// Messages dragged from the message list onto a folder of the group pane, in a browser window
// with the real panes.
#include <gtest/gtest.h>

#include "browser/article_list_pane.h"
#include "browser/cabinet_pane.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_rec.h"
#include "tests/browser/group_pane_rig.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "toolkit/list_browser.h"

namespace {

// In the order WriteGroupFiles is given the groups below; the values serve as row numbers in the
// group pane.
enum Row : long { kGroupRow, kInboxRow };
constexpr std::uint32_t kGroupId = 3, kInboxId = 9;

TEST(ArticleListDrag, MessagesDraggedOntoAFolderMoveThere) {
  IniFixture ini;
  ResetMessageBoxes();
  WriteGroupFiles({{"comp.sub", kGroupSubscribed, kGroupId}, {"Inbox", kGroupFolder | kGroupSubscribed, kInboxId}});
  std::vector<TestArticle> articles(3);
  for (TestArticle& a : articles) a.body = "Subject: x\r\n\r\nbody\r\n";
  WriteArticleDatabase(kGroupId, articles);
  SetIntParam(Setting::ViewInitialView, 0);
  SetIntParam(Setting::ConfirmDeleteArticle, 0);
  GroupPaneRig rig(GroupPaneRig::kRealPanes);
  // The cast to a reference throws if the pane is not the real one.
  auto& pane = dynamic_cast<ArticleListPane&>(*rig.Window().GetBrowseClient().GetPane(kListPane));
  ListBrowser& groups = *rig.Groups().GetList();
  ASSERT_EQ(rig.Rows(), 2);
  pane.ShowArticleList(rig.Groups().GetView().GetCabinet().GetArticleListDocId(kGroupRow), false);
  PumpMessagesFor(20);
  ListBrowser& list = *pane.GetListBrowser();
  list.SetCurrentRow(1, false);
  PumpMessagesFor(10);

  // From the selected row to the Inbox row, in the list's client coordinates.
  const int h = list.GetRowHeightPixels();
  // The middle of row 1, the selected one: with rows 20 pixels high, y is 20 + 10 = 30.
  const TPoint from(40, h + h / 2);
  TPoint over(20, groups.GetRowHeightPixels() * kInboxRow + groups.GetRowHeightPixels() / 2);
  // The mouse messages all go to the message list, so the point in the group pane is turned into
  // screen and then list coordinates, where it may lie outside the list.
  groups.ClientToScreen(over);
  list.ScreenToClient(over);
  SimulateMouse(list.HWindow, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
  // A first move one row down with the button held lets the drag begin before the pointer goes to
  // the folder.
  SimulateMouse(list.HWindow, WM_MOUSEMOVE, from.x + 5, from.y + h, MK_LBUTTON);
  SimulateMouse(list.HWindow, WM_MOUSEMOVE, over.x, over.y, MK_LBUTTON);
  SimulateMouse(list.HWindow, WM_LBUTTONUP, over.x, over.y, 0);
  PumpMessagesFor(20);
  // One of the three messages has left the group and the folder holds one, so it was moved and not
  // copied.
  EXPECT_EQ(pane.GetView().GetList()->GetCount(), 2u);
  EXPECT_EQ(ArticleList::CountOf(rig.documents, kInboxId), 1u);
  EXPECT_FALSE(list.IsDragging());
}

}  // namespace
