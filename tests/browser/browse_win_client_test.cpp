// The browser client with test panes: the places of the panes in every arrangement and order,
// zoom with its tab strip, moving between panes, and the selections passed from pane to pane.
#include <gtest/gtest.h>

#include "browser/browse_layout.h"
#include "browser/browse_layout_geometry.h"
#include "browser/margin.h"
#include "browser/min_max_win.h"
#include "browser/tabs_win.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/input_test_hook.h"
#include "tests/browser/browser_fixture.h"
#include "platform/win/message_box_test_hook.h"
#include "config/window_layout_dlg.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_dialog.h"

namespace {

using Calls = std::vector<std::string>;

// Opening a window already sends the list pane the selected group and the zoom state. The caption
// is then taken from the list pane's name, so it changes when a group is opened after that name
// has changed.
TEST(BrowseWinClient, OpensTheGroupPanesItemAndTellsEveryPaneTheZoomState) {
  BrowserFixture f;
  BrowseWin* window = f.Open();
  ASSERT_NE(window, nullptr);
  BrowseWinClient& client = f.Client(window);
  EXPECT_EQ(client.GetActivePane(), f.panes[0]);
  // TakeCalls returns the recorded calls and empties the record, so each later check sees just
  // what happened since the previous one.
  EXPECT_EQ(f.panes[1]->TakeCalls(), (Calls{"ShowArticleList:0.0", "ZoomState:groups"}));
  EXPECT_STREQ(window->GetCaption(), "No Groups");
  f.panes[1]->listName = "comp.lang.c";
  client.RequestGroupOpen(true, false, false);
  EXPECT_STREQ(window->GetCaption(), "comp.lang.c");
}

// Compares the real windows with ComputeBrowseGeometry, fed with the client's own offsets, fit and
// system frame sizes. It therefore tests that the client applies the geometry, not that the
// geometry is right.
TEST(BrowseWinClient, PanesFillTheirPlacesInEveryArrangementAndOrder) {
  BrowserFixture f;
  BrowseWinClient& client = f.Client(f.Open());
  const TSize size = client.GetClientRect().Size();
  const TSize frame(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
  for (int a = 0; a < 6; ++a)
    for (int o = 0; o < 6; ++o) {
      client.ChangeLayout(a, o);
      ActiveLayoutInfo& layout = client.GetLayout();
      const BrowseGeometry g =
          ComputeBrowseGeometry(a, size, frame, {layout.Position(a, o, 0), layout.Position(a, o, 1)}, client.GetFit());
      // PaneInPlace turns a place into the pane that fills it: in order 3, place 0 holds pane 1,
      // place 1 pane 2 and place 2 pane 0.
      for (int place = 0; place < 3; ++place)
        EXPECT_EQ(BrowserFixture::PlaceInParent(*client.GetPane(PaneInPlace(o, place))), g.places[place])
            << "arrangement " << a << " order " << o << " place " << place;
      for (int s = 0; s < 2; ++s)
        EXPECT_EQ(BrowserFixture::PlaceInParent(*client.GetSplitter(s)), g.splitters[s]) << a << "/" << o << "/" << s;
    }
}

}  // namespace

namespace {

// A click into the pane's window, as the user gives it the focus.
void Focus(TestPane* pane) {
  // The messages are pumped before returning, so that the client can take note of the new active
  // pane before the caller checks it or sends keys.
  SimulateClick(pane->list->HWindow, 5, 5);
  pane->list->SetFocus();
  PumpMessagesFor(5);
}

TEST(BrowseWinClient, TabAndShiftTabWrapThroughThePlaces) {
  BrowserFixture f;
  BrowseWinClient& client = f.Client(f.Open());
  // In order 0 the pane numbers equal the places, so pane 2 is in the last place and Tab has to
  // wrap to pane 0; Shift+Tab then wraps the other way.
  Focus(f.panes[2]);
  EXPECT_EQ(client.GetActivePane(), f.panes[2]);
  SimulateKeyStroke(VK_TAB);
  PumpMessagesFor(5);
  EXPECT_EQ(client.GetActivePane(), f.panes[0]);
  EXPECT_EQ(GetFocus(), f.panes[0]->list->HWindow);
  SimulateKeyStroke(VK_TAB, KEY_SHIFT);
  PumpMessagesFor(5);
  EXPECT_EQ(client.GetActivePane(), f.panes[2]);
  // Pane order 3 puts messages, text, group in the places: from the group pane on to the list.
  client.ChangeLayout(1, 3);
  // Pane 2 is now in place 1 of {1, 2, 0}. Tab goes to place 2, which is pane 0, and the next Tab
  // wraps to place 0, which is pane 1. Stepping by pane number would give pane 0 and then pane 1
  // as well, but without a wrap between them.
  SimulateKeyStroke(VK_TAB);
  PumpMessagesFor(5);
  EXPECT_EQ(client.GetActivePane(), f.panes[0]);
  SimulateKeyStroke(VK_TAB);
  PumpMessagesFor(5);
  EXPECT_EQ(client.GetActivePane(), f.panes[1]);
}

TEST(BrowseWinClient, ZoomShowsTheActivePaneBelowTheTabStripAndTheTabsFollowIt) {
  BrowserFixture f;
  BrowseWinClient& client = f.Client(f.Open());
  Focus(f.panes[1]);
  // Drops the calls made while opening, so that the check of the group pane below sees nothing but
  // the zoom notice.
  for (TestPane* pane : f.panes) pane->TakeCalls();
  SimulateKeyStroke('Z');
  PumpMessagesFor(5);
  ASSERT_TRUE(client.IsZoomed());
  TabsWin* tabs = client.GetTabs();
  EXPECT_TRUE(tabs->IsWindowVisible());
  EXPECT_EQ(tabs->GetActiveTab(), 1);
  const TRect area = client.GetClientRect();
  // The zoomed pane takes the full client area less the strip at the top.
  EXPECT_EQ(BrowserFixture::PlaceInParent(*f.panes[1]), TRect(0, tabs->GetStripHeight(), area.right, area.bottom));
  EXPECT_FALSE(f.panes[0]->IsWindowVisible());
  EXPECT_FALSE(f.panes[2]->IsWindowVisible());
  EXPECT_FALSE(client.GetSplitter(0)->IsWindowVisible());
  EXPECT_EQ(f.panes[0]->TakeCalls(), (Calls{"ZoomState:list:zoomed"}));
  EXPECT_TRUE(f.panes[1]->GetZoomButton()->IsZoomed());
  // G, A and B switch the zoomed pane.
  SimulateKeyStroke('B');
  PumpMessagesFor(5);
  EXPECT_EQ(client.GetActivePane(), f.panes[2]);
  EXPECT_EQ(tabs->GetActiveTab(), 2);
  EXPECT_TRUE(f.panes[2]->IsWindowVisible());
  EXPECT_FALSE(f.panes[1]->IsWindowVisible());
  EXPECT_EQ(BrowserFixture::PlaceInParent(*f.panes[2]), TRect(0, tabs->GetStripHeight(), area.right, area.bottom));
  // A press on the first tab activates the group pane.
  SimulateClick(tabs->HWindow, tabs->GetTabWidth() / 2, 3);
  PumpMessagesFor(5);
  EXPECT_EQ(client.GetActivePane(), f.panes[0]);
  EXPECT_TRUE(f.panes[0]->IsWindowVisible());
  // The zoom button of the shown pane restores the arrangement.
  MinMaxWin* button = f.panes[0]->GetZoomButton();
  SimulateClick(button->HWindow, 2, 2);
  PumpMessagesFor(5);
  EXPECT_FALSE(client.IsZoomed());
  EXPECT_FALSE(tabs->IsWindowVisible());
  EXPECT_FALSE(button->IsZoomed());
  for (TestPane* pane : f.panes) EXPECT_TRUE(pane->IsWindowVisible());
  EXPECT_TRUE(client.GetSplitter(1)->IsWindowVisible());
}

TEST(BrowseWinClient, DraggingASplitterStoresItsOffsetWithinItsLimits) {
  BrowserFixture f;
  BrowseWinClient& client = f.Client(f.Open());
  client.ChangeLayout(4, 0);
  ActiveLayoutInfo& layout = client.GetLayout();
  Margin* first = client.GetSplitter(0);
  Margin* second = client.GetSplitter(1);
  const int width = client.GetClientRect().Width();
  const int frame = GetSystemMetrics(SM_CXFRAME);
  // Copied before the drag, because layout refers to the window's live record and would change
  // along with it.
  const int secondOffset = layout.Position(4, 0, 1);
  const TRect before = BrowserFixture::PlaceInParent(*first);
  // The bar follows the mouse with its middle.
  SimulateMouse(first->HWindow, WM_LBUTTONDOWN, 2, 10, MK_LBUTTON);
  // The press at x 2 is on the middle of the bar, so moving to x 52 shifts it by exactly 50. A
  // press elsewhere on the bar would add its distance from the middle.
  SimulateMouse(first->HWindow, WM_MOUSEMOVE, 52, 10, MK_LBUTTON);
  SimulateMouse(first->HWindow, WM_LBUTTONUP, 52, 10);
  PumpMessagesFor(5);
  EXPECT_EQ(layout.Position(4, 0, 0), before.left + 50);
  EXPECT_EQ(BrowserFixture::PlaceInParent(*first).left, before.left + 50);
  // Splitter 1 keeps its offset from splitter 0.
  EXPECT_EQ(BrowserFixture::PlaceInParent(*second).left, before.left + 50 + frame + secondOffset);
  EXPECT_EQ(layout.Position(4, 0, 1), secondOffset);
  // Far to the right: the panes right of splitter 0 keep their smallest width.
  SimulateMouse(first->HWindow, WM_LBUTTONDOWN, 1, 10, MK_LBUTTON);
  SimulateMouse(first->HWindow, WM_MOUSEMOVE, width, 10, MK_LBUTTON);
  SimulateMouse(first->HWindow, WM_LBUTTONUP, width, 10);
  PumpMessagesFor(5);
  const int minimum = client.GetFit().minimumPane;
  // To the right of splitter 0 there must be room for its own width, a smallest pane, splitter 1
  // and another smallest pane. With a width of 600, a frame of 4 and a minimum of 30 that gives
  // 600 - 8 - 60 = 532, and 600 - 4 - 30 = 566 for splitter 1.
  EXPECT_EQ(BrowserFixture::PlaceInParent(*first).left, width - 2 * frame - 2 * minimum);
  EXPECT_EQ(BrowserFixture::PlaceInParent(*second).left, width - frame - minimum);
  EXPECT_EQ(BrowserFixture::PlaceInParent(*f.panes[1]).Width(), minimum);
  EXPECT_EQ(BrowserFixture::PlaceInParent(*f.panes[2]).Width(), minimum);
}

// Follows requests through the client: a lazy one is held until IdleAction, an immediate one is
// carried out at once. RequestGroupOpen takes, in order, whether to open at once, whether to
// activate the list and whether to select in it.
TEST(BrowseWinClient, SelectionsPassFromPaneToPane) {
  BrowserFixture f;
  BrowseWinClient& client = f.Client(f.Open());
  for (TestPane* pane : f.panes) pane->TakeCalls();
  // In the recorded text this range reads 7.4+2: 7 from the list, 4 from the last argument of
  // MakeArticle and 2 from the range itself.
  f.panes[1]->range = ArticleRange{DocId::MakeArticle(DocId::MakeArticleList(0, 7, 3), 3, 11, 4), 2};
  // With AutoOpenMode off a lazy request opens nothing, now or at idle time.
  SetIntParam(Setting::ViewAutoOpenMode, 0);
  client.RequestGroupOpen(false, false, false);
  client.RequestMessageOpen(false);
  client.RequestMessageOpen(true);
  client.IdleAction(0);
  EXPECT_TRUE(f.panes[1]->TakeCalls().empty());
  EXPECT_TRUE(f.panes[2]->TakeCalls().empty());
  // With it on, lazy requests wait for idle time.
  SetIntParam(Setting::ViewAutoOpenMode, 1);
  client.RequestGroupOpen(false, false, true);
  client.RequestMessageOpen(false);
  EXPECT_TRUE(f.panes[1]->calls.empty());
  // One idle call serves both waiting requests. They are used up by it, so the second idle call
  // below finds nothing to do.
  client.IdleAction(0);
  EXPECT_EQ(f.panes[1]->TakeCalls(), (Calls{"ShowArticleList:0.0:select"}));
  EXPECT_EQ(f.panes[2]->TakeCalls(), (Calls{"ShowArticle:7.4+2"}));
  client.IdleAction(0);
  EXPECT_TRUE(f.panes[1]->calls.empty());
  // Without AutoOpenMode a lazy request that activates the list only activates it; an
  // immediate one opens.
  SetIntParam(Setting::ViewAutoOpenMode, 0);
  client.RequestGroupOpen(false, true, false);
  EXPECT_TRUE(f.panes[1]->calls.empty());
  EXPECT_EQ(client.GetActivePane(), f.panes[1]);
  // Goes back to the group pane first; the list is already active from the request before, and the
  // next check of the active pane would otherwise prove nothing.
  client.ActivatePane(f.panes[0]);
  client.RequestGroupOpen(true, true, false);
  EXPECT_EQ(f.panes[1]->TakeCalls(), (Calls{"ShowArticleList:0.0"}));
  EXPECT_EQ(client.GetActivePane(), f.panes[1]);
  // With the mode off the list is not moved to the message; the same call after the mode is
  // switched on is recorded.
  client.SyncListToMessage(DocId::MakeArticleList(0, 7, 3), 9);
  EXPECT_TRUE(f.panes[1]->calls.empty());
  // Showing a message clears what waits and activates the text pane.
  SetIntParam(Setting::ViewAutoOpenMode, 1);
  client.SyncListToMessage(DocId::MakeArticleList(0, 7, 3), 9);
  EXPECT_EQ(f.panes[1]->TakeCalls(), (Calls{"SelectArticle:7.0:9"}));
  client.RequestMessageOpen(false);
  client.ShowMessage(f.panes[1]->range);
  // The waiting request and ShowMessage concern the same range, so a request that was not cleared
  // would show up as a second ShowArticle entry.
  client.IdleAction(0);
  EXPECT_EQ(f.panes[2]->TakeCalls(), (Calls{"ShowArticle:7.4+2"}));
  EXPECT_EQ(client.GetActivePane(), f.panes[2]);
}

TEST(BrowseWinClient, NextUnreadGroupOpensItOnlyWhenForcedOrStayingInThePane) {
  BrowserFixture f;
  BrowseWinClient& client = f.Client(f.Open());
  for (TestPane* pane : f.panes) pane->TakeCalls();
  // The list pane is activated before each of the first three calls, so finding the group pane
  // active afterwards is the work of NextUnreadGroup.
  client.ActivateListPane();
  SetIntParam(Setting::BrowserNextStaysInPane, 0);
  // Forcing does not help when no unread group is found: the result is false and the group pane
  // stays active.
  EXPECT_FALSE(client.NextUnreadGroup(true));
  EXPECT_EQ(f.panes[0]->TakeCalls(), (Calls{"SkipToNextUnreadGroup:01"}));
  EXPECT_EQ(client.GetActivePane(), f.panes[0]);
  f.panes[0]->nextUnreadFound = true;
  client.ActivateListPane();
  // A group is found this time, but without force and with the setting at 0 the search ends in the
  // group pane and opens nothing.
  EXPECT_FALSE(client.NextUnreadGroup(false));
  EXPECT_EQ(client.GetActivePane(), f.panes[0]);
  EXPECT_TRUE(f.panes[1]->TakeCalls().empty());
  client.ActivateListPane();
  EXPECT_TRUE(client.NextUnreadGroup(true));
  EXPECT_EQ(client.GetActivePane(), f.panes[1]);
  EXPECT_EQ(f.panes[1]->TakeCalls(), (Calls{"ShowArticleList:0.0:select"}));
  // The text pane is given an empty range, so it does not go on showing a message of the previous
  // group.
  EXPECT_EQ(f.panes[2]->TakeCalls(), (Calls{"ShowArticle:0.0+0"}));
  SetIntParam(Setting::BrowserNextStaysInPane, 1);
  // With the setting at 1 the unforced call opens the group too, and so returns true.
  EXPECT_TRUE(client.NextUnreadGroup(false));
}

TEST(BrowseWin, AtMostFiveWindowsAndTheLastOneStaysOpen) {
  BrowserFixture f;
  std::vector<BrowseWin*> windows;
  for (int i = 0; i < 5; ++i) windows.push_back(f.Open());
  for (BrowseWin* w : windows) ASSERT_NE(w, nullptr);
  EXPECT_EQ(BrowseWin::GetCount(), 5);
  // The answer is queued before the sixth Open, which shows its message box from inside the call
  // and would otherwise wait there for a user.
  QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(f.Open(), nullptr);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Sorry.  You may not open more than 5 Newsgroup windows at a time.");
  EXPECT_TRUE(ShownMessageBoxes()[0].style & MB_ICONEXCLAMATION);
  ResetMessageBoxes();
  for (int i = 0; i < 4; ++i) {
    windows[i]->SendMessage(WM_CLOSE);
    PumpMessagesFor(5);
  }
  EXPECT_EQ(BrowseWin::GetCount(), 1);
  HMENU system = windows[4]->GetSystemMenu();
  EXPECT_TRUE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
  // Sent straight to the window, so it passes by the greyed menu item: the window itself must
  // refuse to close.
  windows[4]->SendMessage(WM_CLOSE);
  PumpMessagesFor(5);
  EXPECT_EQ(BrowseWin::GetCount(), 1);
  EXPECT_TRUE(windows[4]->IsWindow());
  BrowseWin* again = f.Open();
  PumpMessagesFor(5);
  EXPECT_FALSE(GetMenuState(again->GetSystemMenu(), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
  // A second window makes closing possible again, and the item has to be enabled in the older
  // window's menu as well as in the new one's.
  EXPECT_FALSE(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST(BrowseWin, OpensMaximizedOrWhereTheLastFocusedOneWasStored) {
  {
    BrowserFixture f;
    BrowseWin* first = f.Open();
    // This is the system's IsZoomed, meaning a maximized window; it has nothing to do with the
    // zoomed pane that the client's IsZoomed reports.
    EXPECT_TRUE(IsZoomed(first->HWindow));
    BrowseWin* second = f.Open();
    EXPECT_TRUE(IsZoomed(second->HWindow));
    f.mdi->RestoreChild(*second);
    second->MoveWindow(10, 20, 300, 200, true);
    second->SetFocus();
    PumpMessagesFor(5);
    EXPECT_EQ(BrowseWin::GetLastFocused(), second);
    // CanClose does more than answer: it also stores the placement, which is what the lines below
    // read back. MoveWindow takes a size, so 300 x 200 at (10, 20) is stored with the corner (310,
    // 220).
    EXPECT_TRUE(second->CanClose());
    WINDOWPLACEMENT stored;
    ASSERT_TRUE(GetPlacementParam(Setting::ViewBrowserPosition, stored));
    EXPECT_EQ(stored.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(TRect(stored.rcNormalPosition), TRect(10, 20, 310, 220));
    // Placements are kept only for the window that last had the focus.
    SetPlacementParam(Setting::ViewBrowserPosition, WINDOWPLACEMENT{});
    // The placement was just blanked, so anything written for a window that was not the last
    // focused one would be seen.
    first->CanClose();
    WINDOWPLACEMENT untouched;
    GetPlacementParam(Setting::ViewBrowserPosition, untouched);
    EXPECT_EQ(TRect(untouched.rcNormalPosition), TRect(0, 0, 0, 0));
    second->CanClose();
    f.frame->Destroy();
  }
  // A new fixture brings its own settings, so the placement set here is the one the first window
  // opens with.
  BrowserFixture f;
  WINDOWPLACEMENT placement;
  placement.showCmd = SW_SHOWNORMAL;
  placement.rcNormalPosition = {30, 40, 330, 240};
  SetPlacementParam(Setting::ViewBrowserPosition, placement);
  BrowseWin* window = f.Open();
  EXPECT_FALSE(IsZoomed(window->HWindow));
  EXPECT_EQ(BrowserFixture::PlaceInParent(*window), TRect(30, 40, 330, 240));
}

}  // namespace

namespace {

TEST(BrowseWinClient, TheWindowLayoutDialogChangesThisWindowOnly) {
  BrowserFixture f;
  BrowseWinClient& first = f.Client(f.Open());
  // From here on f.panes holds the panes of this second window, so the place checked at the end
  // belongs to it and not to the first.
  BrowseWinClient& second = f.Client(f.Open());
  auto choose = [](int arrangement, int order, int button) {
    // The handler is set up before the command is sent, because SendMessage does not return until
    // the dialog has been closed. The values are captured by copy, since the handler runs after
    // choose has returned.
    OnNextDialog([=](HWND dialog) {
      auto* d = dynamic_cast<BrowserLayoutDlg*>(TWindow::GetWindowPtr(dialog));
      ASSERT_NE(d, nullptr);
      d->GetArrangementStrip().Select(LayoutButtons::kFirstButtonId + arrangement);
      d->GetPaneOrderStrip().Select(LayoutButtons::kFirstButtonId + order);
      PressButton(dialog, button);
    });
  };
  choose(2, 4, IDCANCEL);
  second.SendMessage(WM_COMMAND, 4388, 0);
  EXPECT_EQ(second.GetLayout().arrangement, 0);
  choose(2, 4, IDOK);
  second.SendMessage(WM_COMMAND, 4388, 0);
  EXPECT_EQ(second.GetLayout().arrangement, 2);
  EXPECT_EQ(second.GetLayout().paneOrder, 4);
  // Each window works on its own copy of the layout, so the choice does not reach the other one.
  EXPECT_EQ(first.GetLayout().arrangement, 0);
  // Order 4 puts the text pane in place 0, the top row of arrangement 2.
  const TRect top = BrowserFixture::PlaceInParent(*f.panes[2]);
  EXPECT_EQ(top.left, 0);
  EXPECT_EQ(top.top, 0);
  EXPECT_EQ(top.right, second.GetClientRect().right);
}

}  // namespace

namespace {

TEST(BrowseWinClient, AZoomButtonLetGoOutsideAndAPressPastTheTabsDoNothing) {
  BrowserFixture f;
  BrowseWinClient& client = f.Client(f.Open());
  MinMaxWin* button = f.panes[2]->GetZoomButton();
  SimulateMouse(button->HWindow, WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
  EXPECT_TRUE(button->IsPressed());
  // Leaving the button with the mouse held down lets it up again, so the release that follows
  // outside does not zoom.
  SimulateMouse(button->HWindow, WM_MOUSEMOVE, -20, 2, MK_LBUTTON);
  EXPECT_FALSE(button->IsPressed());
  SimulateMouse(button->HWindow, WM_LBUTTONUP, -20, 2);
  PumpMessagesFor(5);
  EXPECT_FALSE(client.IsZoomed());
  EXPECT_FALSE(button->IsZoomed());
  client.ToggleZoom();
  TabsWin* tabs = client.GetTabs();
  const int active = tabs->GetActiveTab();
  // There are three tabs, so this is five pixels past the right edge of the last one.
  SimulateClick(tabs->HWindow, 3 * tabs->GetTabWidth() + 5, 3);
  PumpMessagesFor(5);
  EXPECT_EQ(tabs->GetActiveTab(), active);
  EXPECT_EQ(client.GetActivePane(), f.panes[active]);
}

}  // namespace
