// Compose windows in the program's own main frame: the outbox reopens a stored message through
// the application's links, a second open activates the same window, and storing closes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/newsread/news_reader_app.h"
#include "compose/compose_layout.h"
#include "compose/msg_edit.h"
#include "compose/msg_win.h"
#include "compose/msg_win_client.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "online/task_mgr.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/menu_test_hook.h"
#include "store/docmgr/doc_mgr.h"
#include "store/out_box_rec.h"
#include "store/out_box_view.h"
#include "tests/compose/compose_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/out_box_fixture.h"

namespace {

// The compose windows among the children (the frame opens a browser window of its own).
std::vector<MsgWin*> ComposeWindows(const NewsReaderMDIClient& client) {
  std::vector<MsgWin*> windows;
  // The cast gives null for children of other kinds, which are skipped. The result keeps the order
  // of the client's child list, and the tests rely on that when they index it.
  for (TMDIChild* child : client.GetMDIChildren())
    if (auto* window = dynamic_cast<MsgWin*>(child)) windows.push_back(window);
  return windows;
}

// The members are built in this order and destroyed in reverse, so the application goes before the
// document manager it refers to, and the settings go last.
class MsgWinAppTest : public ::testing::Test {
 protected:
  IniFixture ini;
  DocMgr documents;
  NewsReaderApp app{documents};

  // Runs before the members are destroyed, so connections and tasks end while the application and
  // the documents are still there.
  ~MsgWinAppTest() override { GetTaskMgr().DisconnectAll(false, true); }
};

TEST_F(MsgWinAppTest, TheOutboxReopensAMessageInTheMainFrameOncePerMessage) {
  // GetMainWin is asked only after this call, which sets up the window it returns. The && in the
  // next check keeps Create from being called on a null pointer.
  app.InitMainWindow();
  NewsReaderMainWin* main = GetMainWin();
  ASSERT_TRUE(main && main->Create());
  NewsReaderMDIClient* client = GetNewsReaderMDIClient();
  ASSERT_NE(client, nullptr);
  OutBoxView outbox(documents);
  {
    MsgFields fields = MailFields("ann@example.org", "Stored");
    TextBuf text;
    text.Clear();
    text.Append("\r\n", 2);
    // The block ends the life of fields and text right after storing, so the window opened below
    // can show only what the outbox holds.
    ASSERT_EQ(outbox.GetOutBox()->StoreMessage(true, false, kOutBoxHold, 0, 0, fields, text), 1);
  }
  outbox.GetOutBox()->OpenMessage(0);
  PumpMessagesFor(10);
  // Exactly one, because the browser window that the frame opens for itself is not counted.
  ASSERT_EQ(ComposeWindows(*client).size(), 1u);
  MsgWin* window = ComposeWindows(*client)[0];
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsZoomed(window->GetHandle())) << "the first child opens maximized";
  EXPECT_STREQ(window->GetCaption(), "Stored");

  Ptr<MsgFields> fields(new MsgFields(MailFields()));
  Ptr<TextBuf> text(new TextBuf(2048));
  MsgWin* fresh = OpenNewMsgWin(false, fields, text);
  ASSERT_NE(fresh, nullptr);
  // Compares addresses: a layout is one shared object, so being the news layout means being that
  // very object.
  EXPECT_EQ(&fresh->GetMsgClient().GetLayout(), &ComposeLayout::News());
  EXPECT_TRUE(IsZoomed(fresh->GetHandle()));
  // The fresh window is active now. Opening the same record again must bring the first window
  // forward, so the count stays at 2 and the active child changes.
  outbox.GetOutBox()->OpenMessage(0);
  PumpMessagesFor(10);
  EXPECT_EQ(ComposeWindows(*client).size(), 2u);
  EXPECT_EQ(client->GetActiveMDIChild(), window);

  SendMessage(window->GetMsgClient().GetHandle(), WM_COMMAND, ComposeCtl::kSave, 0);
  // The window closes while messages are pumped, so the test waits for the count to drop, for 2000
  // ms at the longest. From here on window must not be used; the next check names just the one
  // that is left.
  EXPECT_TRUE(PumpMessagesUntil([&] { return ComposeWindows(*client).size() == 1; }, 2000));
  EXPECT_EQ(ComposeWindows(*client), std::vector<MsgWin*>{fresh});
}

}  // namespace

namespace {

TEST_F(MsgWinAppTest, TheBodysRightButtonMenuReachesTheForm) {
  app.InitMainWindow();
  NewsReaderMainWin* main = GetMainWin();
  ASSERT_TRUE(main && main->Create());
  main->SendMessage(WM_COMMAND, 20593, 0);  // the splash ends and the frame shows
  PumpMessagesFor(20);
  // Set before the window is opened, so the editor starts wrapped and the menu choice has
  // something to turn off.
  SetIntParam(Setting::MessageWordWrap, 1);
  MsgWin* window = OpenNewMsgWin(true, Ptr<MsgFields>(new MsgFields(MailFields())), Ptr<TextBuf>(new TextBuf(2048)));
  ASSERT_NE(window, nullptr);
  MsgEdit& editor = window->GetMsgClient().GetEditor();
  ResetPopupMenus();
  // Queued before the mouse is touched: the popup menu takes its choice from here, where it would
  // otherwise wait for a user.
  QueuePopupMenuChoice(4333);
  // With Browser/RightButtonSelects on (its default) the menu comes on the button's release.
  SimulateMouse(editor.GetHandle(), WM_RBUTTONDOWN, 20, 20, MK_RBUTTON);
  PumpMessagesFor(10);
  // The press alone brings up no menu. This check has to come before the release, or a menu shown
  // too early would pass unnoticed.
  EXPECT_TRUE(TrackedPopupMenus().empty());
  SimulateMouse(editor.GetHandle(), WM_RBUTTONUP, 20, 20);
  PumpMessagesFor(20);
  ASSERT_EQ(TrackedPopupMenus().size(), 1u);
  EXPECT_EQ(GetFocus(), editor.GetHandle());
  EXPECT_FALSE(editor.GetWordWrap()) << "Word Wrap chosen from the body's menu";
  // The choice went from the editor's menu to the form as command 4333, which flipped both the
  // editor and the stored setting from 1 to 0.
  EXPECT_EQ(GetIntParam(Setting::MessageWordWrap), 0);
}

}  // namespace

namespace {

std::vector<std::string> BarTitles(HWND frame) {
  std::vector<std::string> titles;
  HMENU bar = GetMenu(frame);
  // A frame without a menu gives a count of -1, so the loop does not run and the result is empty.
  // The titles keep their ampersands, which is why the test looks for "&Message".
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    char text[64] = "";
    GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    titles.emplace_back(text);
  }
  return titles;
}

TEST_F(MsgWinAppTest, TheMessageMenuAndTheWindowsKeysWorkFromTheForm) {
  app.InitMainWindow();
  NewsReaderMainWin* main = GetMainWin();
  ASSERT_TRUE(main && main->Create());
  main->SendMessage(WM_COMMAND, 20593, 0);
  PumpMessagesFor(20);
  MsgWin* first = OpenNewMsgWin(true, Ptr<MsgFields>(new MsgFields(MailFields())), Ptr<TextBuf>(new TextBuf(2048)));
  MsgWin* second = OpenNewMsgWin(false, Ptr<MsgFields>(new MsgFields(NewsFields())), Ptr<TextBuf>(new TextBuf(2048)));
  ASSERT_TRUE(first && second);
  PumpMessagesFor(10);
  const std::vector<std::string> titles = BarTitles(main->GetHandle());
  EXPECT_NE(std::find(titles.begin(), titles.end(), "&Message"), titles.end());
  // Asserted as the starting point: if the window were not maximized here, the checks after the
  // key stroke would prove nothing about tiling.
  ASSERT_TRUE(IsZoomed(second->GetHandle()));

  // Shift+F4 tiles the windows, from wherever the focus is in the form.
  SetFocus(GetDlgItem(second->GetMsgClient().GetHandle(), ComposeCtl::kSubject));
  SimulateKeyStroke(VK_F4, KEY_SHIFT);
  PumpMessagesFor(20);
  EXPECT_FALSE(IsZoomed(second->GetHandle()));
  EXPECT_FALSE(IsZoomed(first->GetHandle()));
}

}  // namespace

namespace {

TEST_F(MsgWinAppTest, SupportQuestionAndBetaReportOpenAnEmailToTheirSettingsAddress) {
  // Just the beta address is set. The support address stays unset, which gives the test one filled
  // and one empty recipient.
  SetStringParam(Setting::SupportBetaReportAddress, "beta@example.org");
  app.InitMainWindow();
  NewsReaderMainWin* main = GetMainWin();
  ASSERT_TRUE(main && main->Create());
  main->SendMessage(WM_COMMAND, 20593, 0);
  PumpMessagesFor(20);
  NewsReaderMDIClient* client = GetNewsReaderMDIClient();

  // The support question is opened first and the beta report second, so windows[0] and windows[1]
  // below stand for them in that order.
  main->SendMessage(WM_COMMAND, 4400, 0);
  main->SendMessage(WM_COMMAND, 4398, 0);
  PumpMessagesFor(10);
  const std::vector<MsgWin*> windows = ComposeWindows(*client);
  ASSERT_EQ(windows.size(), 2u);
  for (MsgWin* window : windows) EXPECT_EQ(&window->GetMsgClient().GetLayout(), &ComposeLayout::Mail());
  EXPECT_EQ(Text(windows[0], ComposeCtl::kMailTo), "") << "no address set: the user fills it in";
  EXPECT_EQ(Text(windows[0], ComposeCtl::kSubject), "");
  EXPECT_EQ(Text(windows[1], ComposeCtl::kMailTo), "beta@example.org");
  EXPECT_EQ(Text(windows[1], ComposeCtl::kSubject), "Beta Report (Kolvi 1.0)");
}

}  // namespace
