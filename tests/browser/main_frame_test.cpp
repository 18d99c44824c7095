// The main frame: start-up behind the splash, the bars and their gadgets, the status functions,
// the run-time menu items, the About box and the stored placement.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "browser/article_list_pane.h"
#include "browser/article_pane.h"
#include "browser/browse_win.h"
#include "browser/cabinet_pane.h"
#include "browser/log_list.h"
#include "browser/log_win.h"
#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/newsread/news_reader_app.h"
#include "browser/splash_screen.h"
#include "browser/text_gauge.h"
#include "compose/msg_win.h"
#include "foundation/app_services.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "platform/framework/button_gadget.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/menu.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/menu_resources.h"
#include "platform/win/menu_test_hook.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "toolkit/tip_gadgets.h"

namespace {

// Builds a real main frame over a settings fixture, drives it with window messages as Windows or a
// menu would, and reads back its windows, gadgets, menus and stored settings. A test first creates
// the frame, which stays hidden behind the splash, and then sends the splash-closed command that
// finishes start-up. Settings that shape the frame at creation have to be written before that
// first step. Messages are sent, not posted, so their effects can be checked on the next line.
// Keys, painting and the removal of closed children are checked only after the queue has been
// pumped.
constexpr unsigned kTestContextMenu = 30941;
// MF_END closes the level its row stands on: the popup is the last entry at the top and About is
// the last one inside it. An item added after About must take the flag over, or the template ends
// before it.
KOLVI_MENU_RESOURCE(kTestContextMenuItems, kTestContextMenu,
    {MF_POPUP | MF_END, 0, "Context"},
      {MF_STRING, 4429, "&Contents"},
      {MF_END, CM_ABOUT, "&About"})

class MainFrameTest : public ::testing::Test {
 protected:
  // Declaration order matters. The settings fixture is built first and destroyed last, and the
  // document manager must exist before the application that is constructed from it.
  IniFixture ini;
  DocMgr documents;
  NewsReaderApp app{documents};
  // Null until Start has run. The fixture never deletes it, and it must not be used once the frame
  // has closed.
  NewsReaderMainWin* main = nullptr;

  // Returns void because the ASSERT macros need that. It stops with the splash still up, so tests
  // can look at the frame in that state before they call EndSplash.
  void Start() {
    app.InitMainWindow();
    main = GetMainWin();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->Create());
  }
  // The same command ends the start-up splash and the About box, so tests use this for both.
  void EndSplash() {
    main->SendMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
  }
  // Lists an item whose id is 0 as "-" whatever its text, which is how separators appear in the
  // expected lists. A submenu has no id and reads as -1, so it keeps its text. The ampersands of
  // the mnemonics stay in.
  std::vector<std::string> ItemTexts(HMENU popup) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
      char text[128] = "";
      GetMenuString(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      texts.emplace_back(GetMenuItemID(popup, i) == 0 ? "-" : text);
    }
    return texts;
  }
  // Matches the whole title with its ampersand, so "&Online" is found and "Online" is not. The bar
  // is read anew on each call, which gives the menu in place at that moment, and null means no
  // such title.
  HMENU BarPopup(const char* title) {
    HMENU bar = GetMenu(main->HWindow);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      char text[64] = "";
      GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
      if (std::string(text) == title) return GetSubMenu(bar, i);
    }
    return nullptr;
  }
  // Windows sends this message just before a popup shows. Sending it by hand lets the frame adjust
  // its run-time items without a menu being tracked on screen.
  void OpenPopup(HMENU popup) { main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0); }
};

TEST_F(MainFrameTest, StaysHiddenAndDisabledBehindTheSplashUntilItEnds) {
  Start();
  EXPECT_FALSE(main->IsWindowVisible());
  EXPECT_FALSE(main->IsWindowEnabled());
  ASSERT_NE(main->GetSplash(), nullptr);
  EXPECT_FALSE(main->GetSplash()->IsAboutMode());
  EXPECT_STREQ(main->GetClassName(), "TamsiKolvi:Main");

  EndSplash();
  EXPECT_EQ(main->GetSplash(), nullptr);
  EXPECT_TRUE(main->IsWindowVisible());
  EXPECT_TRUE(main->IsWindowEnabled());
  // No stored placement: the frame opens maximized.
  EXPECT_TRUE(IsZoomed(main->HWindow));
}

TEST_F(MainFrameTest, FirstSetupAnswersDecideWhatFollowsTheSplash) {
  // Static, so that the lambda can count in it without a capture.
  static int asked = 0;
  NewsReaderMainWin::SetFirstSetupRunner([] {
    ++asked;
    return 0;
  });
  Start();
  EndSplash();
  // The runner's 0 stands for a cancelled setup. The next check asks GetMainWindow and not main,
  // because the frame is gone by then.
  EXPECT_EQ(asked, 1);
  // Cancelled setup closes the frame through the normal close check.
  EXPECT_EQ(GetMainWindow(), nullptr);
}

TEST_F(MainFrameTest, ToolBarButtonsInOrderAndStatusGadgets) {
  Start();
  std::vector<int> ids;
  // A gadget that is not a button is entered as 0, so the gaps between groups are compared too:
  // 4376, 4377, 0 means two buttons followed by a gap.
  for (TGadget* g : main->GetToolBar().GetGadgets()) ids.push_back(dynamic_cast<TButtonGadget*>(g) ? g->GetId() : 0);
  const std::vector<int> expected = {4376, 4377, 0, 4383, 4349, 0, 4353, 4355, 4354, 4356, 0, 4346, 4348, 0, 4344, 4347,
                                     4345, 0, 4313, 0, 24351, 24353, 0, 4350, 4361, 4364, 4362, 0, 4318, 0, 4391, 4402};
  EXPECT_EQ(ids, expected);
  EXPECT_TRUE(main->IsInserted(main->GetToolBar()));
  EXPECT_TRUE(main->IsInserted(main->GetStatusBarWindow()));
  EXPECT_STREQ(main->GetTasksText().GetText(), "Offline");
  EXPECT_EQ(main->GetMemoryText(), nullptr);

  // These are free functions that need no frame pointer. The gauge takes both a text and a
  // percentage, while the tasks text replaces the initial "Offline".
  SetStatusProgress("Groups", 40);
  SetStatusTasks("Tasks: 3");
  EXPECT_STREQ(main->GetProgressGauge().GetText(), "Groups");
  EXPECT_EQ(main->GetProgressGauge().GetPercent(), 40);
  EXPECT_STREQ(main->GetTasksText().GetText(), "Tasks: 3");
}

TEST_F(MainFrameTest, MemoryTextOnlyWithShowMemUsage) {
  // Written before Start because the gadget is either made with the status bar or not at all:
  // without the setting GetMemoryText returns null.
  SetIntParam(Setting::DebuggingShowMemUsage, 1);
  Start();
  ASSERT_NE(main->GetMemoryText(), nullptr);
  // No message loop is idling here, so the idle step that fills the text is called directly.
  main->IdleAction(0);
  EXPECT_STRNE(main->GetMemoryText()->GetText(), "");
}

TEST_F(MainFrameTest, BarsFollowTheirSettingsAndOtherChangesKeepTheLayout) {
  Start();
  SetIntParam(Setting::ViewShowToolBar, 0);
  // The checks follow the flush, not the set, since a changed setting reaches the bars when the
  // changes are flushed.
  FlushSettings();
  EXPECT_FALSE(main->IsInserted(main->GetToolBar()));
  EXPECT_FALSE(main->GetToolBar().IsWindowVisible());
  EXPECT_TRUE(main->IsInserted(main->GetStatusBarWindow()));
  // Two changes go out in one flush, one bar returning as the other leaves, so neither may undo
  // the other's layout.
  SetIntParam(Setting::ViewShowToolBar, 1);
  SetIntParam(Setting::ViewShowStatusBar, 0);
  FlushSettings();
  EXPECT_TRUE(main->IsInserted(main->GetToolBar()));
  EXPECT_FALSE(main->IsInserted(main->GetStatusBarWindow()));
}

TEST_F(MainFrameTest, BarsStartHiddenWhenSwitchedOff) {
  SetIntParam(Setting::ViewShowToolBar, 0);
  SetIntParam(Setting::ViewShowStatusBar, 0);
  Start();
  // Needed before the visibility checks: children of a hidden frame read as not visible whatever
  // their own state, so only a shown frame makes the result depend on the settings.
  EndSplash();
  EXPECT_FALSE(main->IsInserted(main->GetToolBar()));
  EXPECT_FALSE(main->GetToolBar().IsWindowVisible());
  EXPECT_FALSE(main->GetStatusBarWindow().IsWindowVisible());
}

TEST_F(MainFrameTest, DebugItemsComeAndGoWithEnableMenu) {
  Start();
  EndSplash();
  HMENU online = BarPopup("&Online");
  ASSERT_NE(online, nullptr);
  // Taken before the first opening, as the reference for what the popup must return to when the
  // debug items go.
  const std::vector<std::string> plain = ItemTexts(online);
  OpenPopup(online);
  EXPECT_EQ(ItemTexts(online), plain);

  // Ctrl+Shift+D is the frame's key for the switch.
  main->SendMessage(WM_COMMAND, CM_DEBUGMENU, 0);
  // The command flips the stored setting, while the menu itself changes only when the popup is
  // next opened.
  EXPECT_EQ(GetIntParam(Setting::DebuggingEnableMenu), 1);
  OpenPopup(online);
  std::vector<std::string> withDebug = plain;
  withDebug.insert(withDebug.end(), {"-", "&Debug Log to KOLVI.LOG", "Debug &Log Options..."});
  EXPECT_EQ(ItemTexts(online), withDebug);
  // Opening again must not append a second set: the list stays at the plain items plus three.
  OpenPopup(online);
  EXPECT_EQ(ItemTexts(online), withDebug);

  // The second command switches the setting off, and the next opening has to take away the
  // separator along with the two items.
  main->SendMessage(WM_COMMAND, CM_DEBUGMENU, 0);
  OpenPopup(online);
  EXPECT_EQ(ItemTexts(online), plain);
}

TEST_F(MainFrameTest, PostPopupGainsSupportQuestionAndBetaReportOnlyForBuildTen) {
  Start();
  EndSplash();
  HMENU post = BarPopup("&Post");
  ASSERT_NE(post, nullptr);
  const std::vector<std::string> plain = ItemTexts(post);
  // Opened twice in a row, so an item appended on each opening would show up as a duplicate.
  OpenPopup(post);
  OpenPopup(post);
  std::vector<std::string> support = plain;
  support.insert(support.end(), {"-", "&Support Question"});
  EXPECT_EQ(ItemTexts(post), support);
  // Read when the popup opens, so no flush or restart is needed. The support question stays and
  // the beta report follows behind its own separator, four entries more than the plain popup.
  SetIntParam(Setting::DebuggingShowBuild, 10);
  OpenPopup(post);
  OpenPopup(post);
  support.insert(support.end(), {"-", "&Beta Report"});
  EXPECT_EQ(ItemTexts(post), support);
}

TEST_F(MainFrameTest, AboutBoxDisablesTheFrameAndEndsWithoutRunningStartUpAgain) {
  static int setups = 0;
  // Answering 1 lets start-up go on. The count reaches 1 at the first EndSplash and must still be
  // 1 after the About box ends, though both end through the same command.
  NewsReaderMainWin::SetFirstSetupRunner([] { return ++setups, 1; });
  Start();
  EndSplash();
  main->SendMessage(WM_COMMAND, CM_ABOUT, 0);
  ASSERT_NE(main->GetSplash(), nullptr);
  SplashScreen* about = main->GetSplash();
  EXPECT_TRUE(about->IsAboutMode());
  EXPECT_FALSE(main->IsWindowEnabled());
  // A second About while one is up does nothing.
  main->SendMessage(WM_COMMAND, CM_ABOUT, 0);
  EXPECT_EQ(main->GetSplash(), about);
  EndSplash();
  EXPECT_EQ(main->GetSplash(), nullptr);
  EXPECT_TRUE(main->IsWindowEnabled());
  EXPECT_EQ(setups, 1);
}

TEST_F(MainFrameTest, PlacementIsStoredAtCloseAndRestoredAtTheNextStart) {
  WINDOWPLACEMENT stored;
  stored.flags = 0;
  stored.showCmd = SW_SHOWNORMAL;
  stored.ptMinPosition = {-1, -1};
  stored.ptMaxPosition = {-4, -4};
  stored.rcNormalPosition = {20, 30, 420, 330};
  SetPlacementParam(Setting::ViewMainWindowPosition, stored);
  Start();
  EndSplash();
  EXPECT_FALSE(IsZoomed(main->HWindow));
  RECT r;
  GetWindowRect(main->HWindow, &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  // Position 40, 50 with size 300 by 200 gives a right edge of 40 + 300 = 340 and a bottom edge of
  // 50 + 200 = 250, the values expected below.
  MoveWindow(main->HWindow, 40, 50, 300, 200, TRUE);
  // The close check is what stores the placement, so it is called on its own and the frame stays
  // open.
  ASSERT_TRUE(main->CanClose());
  WINDOWPLACEMENT saved;
  ASSERT_TRUE(GetPlacementParam(Setting::ViewMainWindowPosition, saved));
  EXPECT_EQ(saved.rcNormalPosition.left, 40);
  EXPECT_EQ(saved.rcNormalPosition.top, 50);
  EXPECT_EQ(saved.rcNormalPosition.right, 340);
  EXPECT_EQ(saved.rcNormalPosition.bottom, 250);
}

TEST_F(MainFrameTest, LogWindowIsSingleAndOpensMaximizedOverAMaximizedBrowser) {
  Start();
  EndSplash();
  NewsReaderMDIClient& client = main->GetNewsReaderClient();
  // The single child is the browser window from start-up. It is maximized, and the log window
  // takes that state over from it.
  ASSERT_EQ(client.GetMDIChildren().size(), 1u);
  ASSERT_TRUE(IsZoomed(client.GetActiveMDIChild()->HWindow));
  client.SendMessage(WM_COMMAND, CM_OPENLOG, 0);
  TMDIChild* log = client.GetLogWin();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(IsZoomed(log->HWindow));
  // A second request must bring back the same window, so the child count stays at two.
  client.SendMessage(WM_COMMAND, CM_OPENLOG, 0);
  EXPECT_EQ(client.GetLogWin(), log);
  EXPECT_EQ(client.GetMDIChildren().size(), 2u);
  // The task manager's log texts arrive as lines.
  GetTaskMgr().LogLine(0, "Connecting");
  LogWinClient& lines = dynamic_cast<LogWin*>(log)->GetLogClient();
  ASSERT_EQ(lines.GetCount(), 1);
  char line[512] = "";
  lines.GetString(line, 0);
  EXPECT_NE(std::string(line).find("   Connecting"), std::string::npos);
  // The log window's menu is the main menu alone.
  EXPECT_NE(BarPopup("&Online"), nullptr);

  // With a zero lParam the request names no child, so the active one closes, here the log.
  client.SendMessage(WM_COMMAND, CM_CLOSEACTIVECHILD, 0);
  EXPECT_EQ(client.GetLogWin(), nullptr);
  // The log pointer is cleared at once, but the list of children is compared only after pending
  // messages have been handled.
  PumpMessagesFor(20);
  EXPECT_EQ(client.GetMDIChildren().size(), 1u);
}

TEST_F(MainFrameTest, LogWindowTakesTheDefaultSizeBesideARestoredWindow) {
  Start();
  EndSplash();
  NewsReaderMDIClient& client = main->GetNewsReaderClient();
  client.RestoreChild(*client.GetActiveMDIChild());
  // A plain child stands beside the restored browser, so the log opens with no maximized window
  // around. The client, as parent, takes ownership of it.
  auto* other = new TMDIChild(client, "other", new TWindow(nullptr, "pane"));
  ASSERT_TRUE(other->Create());
  ASSERT_FALSE(IsZoomed(other->HWindow));
  client.OpenLog();
  ASSERT_NE(client.GetLogWin(), nullptr);
  EXPECT_FALSE(IsZoomed(client.GetLogWin()->HWindow));
  EXPECT_EQ(client.GetActiveMDIChild(), client.GetLogWin());
}

TEST_F(MainFrameTest, TheCloseRequestClosesTheChildItNamesEvenWhenAnotherIsActive) {
  Start();
  EndSplash();
  NewsReaderMDIClient& client = main->GetNewsReaderClient();
  client.OpenLog();
  TMDIChild* log = client.GetLogWin();
  ASSERT_NE(log, nullptr);
  TMDIChild* browser = client.GetMDIChildren().front();
  // Makes the browser active, so a close that ignored the handle in lParam would remove the wrong
  // window.
  client.ActivateChild(browser);
  client.SendMessage(WM_COMMAND, CM_CLOSEACTIVECHILD, reinterpret_cast<LPARAM>(log->HWindow));
  EXPECT_EQ(client.GetLogWin(), nullptr);
  PumpMessagesFor(20);
  ASSERT_EQ(client.GetMDIChildren().size(), 1u);
  EXPECT_EQ(client.GetMDIChildren().front(), browser);
}

TEST_F(MainFrameTest, FrameKeysReachTheirCommands) {
  Start();
  EndSplash();
  // Lets the messages left from start-up drain before the key is simulated. The key itself also
  // needs the pump afterwards, since it becomes a command only when the message loop translates
  // it.
  PumpMessagesFor(20);
  SimulateKeyStroke('D', KEY_CONTROL | KEY_SHIFT);
  PumpMessagesFor(20);
  EXPECT_EQ(GetIntParam(Setting::DebuggingEnableMenu), 1);
}

TEST_F(MainFrameTest, ContextMenuChoicesGoToTheFrame) {
  Start();
  EndSplash();
  ResetPopupMenus();
  // The choice must be queued before the menu is shown, as it stands in for the user's click. It
  // reaches the frame as a command, which the opened About box proves.
  QueuePopupMenuChoice(CM_ABOUT);
  ShowContextMenu(kTestContextMenu, TPoint(30, 30));
  PumpMessagesFor(20);
  EXPECT_EQ(TrackedPopupMenus().size(), 1u);
  ASSERT_NE(main->GetSplash(), nullptr);
  EXPECT_TRUE(main->GetSplash()->IsAboutMode());
  // Ends the About box, so the frame is not torn down with it still up.
  main->SendMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
}

TEST_F(MainFrameTest, GaugeBarFillsItsPercentageOfTheGadget) {
  SetIntParam(Setting::ViewShowToolBar, 0);
  Start();
  EndSplash();
  HWND bar = main->GetStatusBarWindow().HWindow;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // The colours at a quarter and at three quarters of the gauge, once the bar has painted.
  auto barAt = [&](bool left) {
    // For a gauge from 100 to 180 the samples lie at 120 and 160. At 50 percent the bar ends at
    // 140, so the left one is filled and the right one is not. The empty status text keeps letters
    // off the sampled points.
    const TRect gauge = main->GetProgressGauge().GetBounds();
    const int x = left ? gauge.left + gauge.Width() / 4 : gauge.right - gauge.Width() / 4;
    return ShownPixel(bar, x, (gauge.top + gauge.bottom) / 2);
  };
  SetStatusProgress("", 50);
  EXPECT_TRUE(PumpMessagesUntil([&] { return barAt(true) == highlight; }, 3000));
  EXPECT_NE(barAt(false), highlight);
  SetStatusProgress("", 0);
  EXPECT_TRUE(PumpMessagesUntil([&] { return barAt(true) != highlight; }, 3000));
}

TEST_F(MainFrameTest, NewMessageCommandsOpenComposeWindowsOfTheirKind) {
  Start();
  EndSplash();
  NewsReaderMDIClient& client = main->GetNewsReaderClient();
  main->SendMessage(WM_COMMAND, 4353, 0);
  main->SendMessage(WM_COMMAND, 4354, 0);
  // After the browser window that start-up opened.
  ASSERT_EQ(client.GetMDIChildren().size(), 3u);
  // Children are listed in the order they were opened: the browser at 0, then one compose window
  // for each command. Their window class names tell the two kinds apart.
  auto* news = dynamic_cast<MsgWin*>(client.GetMDIChildren()[1]);
  auto* mail = dynamic_cast<MsgWin*>(client.GetMDIChildren()[2]);
  ASSERT_NE(news, nullptr);
  ASSERT_NE(mail, nullptr);
  EXPECT_STRNE(news->GetClassName(), mail->GetClassName());
}

TEST_F(MainFrameTest, MenuItemsShowTheFirstLineOfTheirHintInTheStatusBar) {
  Start();
  EndSplash();
  HMENU online = BarPopup("&Online");
  main->SendMessage(WM_MENUSELECT, MAKEWPARAM(4376, MF_STRING), reinterpret_cast<LPARAM>(online));
  EXPECT_STREQ(main->GetStatusBarWindow().GetText(), "Gets new message headers in all subscribed groups");
  // Flags of 0xFFFF with a null menu handle are how Windows reports that the menu has closed, and
  // the hint must go with it.
  main->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_STREQ(main->GetStatusBarWindow().GetText(), "");
}

TEST_F(MainFrameTest, StartUpAndOpenNewBrowserOpenBrowserWindowsWithTheThreePanes) {
  Start();
  NewsReaderMDIClient& client = main->GetNewsReaderClient();
  // The first browser window is there before the splash ends, as this check precedes EndSplash.
  ASSERT_EQ(client.GetMDIChildren().size(), 1u);
  auto* first = dynamic_cast<BrowseWin*>(client.GetMDIChildren()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(dynamic_cast<CabinetPane*>(first->GetBrowseClient().GetPane(kGroupPane)), nullptr);
  EXPECT_NE(dynamic_cast<ArticleListPane*>(first->GetBrowseClient().GetPane(kListPane)), nullptr);
  EXPECT_NE(dynamic_cast<ArticlePane*>(first->GetBrowseClient().GetPane(kTextPane)), nullptr);
  EndSplash();
  main->SendMessage(WM_COMMAND, CM_OPENNEWBROWSER, 0);
  ASSERT_EQ(client.GetMDIChildren().size(), 2u);
  EXPECT_NE(dynamic_cast<BrowseWin*>(client.GetActiveMDIChild()), nullptr);
}

TEST_F(MainFrameTest, EndOfSessionAsksTheForcedCloseCheck) {
  Start();
  EndSplash();
  // A nonzero answer lets Windows end the session.
  EXPECT_EQ(main->SendMessage(WM_QUERYENDSESSION, 0, 0), TRUE);
}

TEST_F(MainFrameTest, LeavingTheProgramHidesTheToolBarsTip) {
  Start();
  EndSplash();
  TToolTip& tip = main->GetToolBar().GetToolTip();
  tip.SetTip("Find");
  // Shown by hand, with no mouse resting on a button. Coming back to the program must not show it
  // again by itself.
  tip.Show();
  ASSERT_TRUE(tip.IsShown());
  main->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(tip.IsShown());
  main->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_FALSE(tip.IsShown());
}

}  // namespace
