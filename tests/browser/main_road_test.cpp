// The main road through the running program, driven as a user drives it (menu commands, the
// panes' keys, typing): the full group list fetched through the Refresh Groups List dialog, a
// group subscribed in the group pane of the start-up browser window, its new headers fetched, the
// group opened into threaded rows, a message chosen so its body is fetched and shown in the text
// pane and it turns read with the group's unread count following; then a follow-up composed from
// it, sent now, posted to the scripted news server on 127.0.0.1, its outbox record marked sent and
// listed in the outbox window, the follow-up coming back into its thread with the next headers,
// and Exit ending the connection with its goodbye.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/article_list_pane.h"
#include "browser/article_pane.h"
#include "browser/browse_win.h"
#include "browser/cabinet_pane.h"
#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/out_box_win.h"
#include "compose/compose_layout.h"
#include "compose/msg_edit.h"
#include "compose/msg_win.h"
#include "compose/msg_win_client.h"
#include "foundation/app_services.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "online/task_mgr.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_list.h"
#include "store/out_box.h"
#include "store/out_box_view.h"
#include "tests/support/message_pump.h"
#include "tests/support/road_test.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/list_browser.h"

namespace {

constexpr UINT kCmRefreshGroups = 4382;
constexpr UINT kCmGetNewHeaders = 4376;
constexpr UINT kCmShowAllGroups = 4336;
constexpr UINT kCmShowSubscribed = 4338;
constexpr UINT kCmOpenOutbox = 4416;

// A thread of two and a message of its own.
const char* const kXover[] = {
    "1\tFirst post\tann@example.org (Ann)\tMon, 21 Dec 2026 09:00:00 GMT\t<1@test>\t\t400\t2",
    "2\tRe: First post\tbob@example.org (Bob)\tMon, 21 Dec 2026 09:10:00 GMT\t<2@test>\t<1@test>\t420\t2",
    "3\tSomething else\tcid@example.org (Cid)\tMon, 21 Dec 2026 09:20:00 GMT\t<3@test>\t\t300\t1",
};
const char* const kOwnXover =
    "4\tRe: First post\tme@example.net (Me)\tMon, 21 Dec 2026 10:00:00 GMT\t<4@test>\t<1@test>\t350\t6";

class MainRoadTest : public RoadTest {
 protected:
  MainRoadTest() {
    SetStringParam(Setting::ProfileFullName, "Me");
    SetStringParam(Setting::ProfileEMailAddress, "me@example.net");
    Start();
  }
  ~MainRoadTest() override { SetStringParam(Setting::ProfileEMailAddress, ""); }

  MsgWin* ActiveMsgWin() { return dynamic_cast<MsgWin*>(main->GetNewsReaderClient().GetActiveMDIChild()); }
  // The row of a group in the group pane's current view, -1 when it is not there.
  static long RowOf(CabinetPane& groups, const std::string& name) {
    GroupCabinet& cabinet = groups.GetView().GetCabinet();
    for (LONG i = 0; i < cabinet.GetCount(); ++i)
      if (cabinet.GetItem(i).name == name) return i;
    return -1;
  }
  static std::int32_t UnreadShown(CabinetPane& groups, const std::string& name) {
    const long row = RowOf(groups, name);
    return row < 0 ? -2 : groups.GetView().GetCabinet().GetItem(row).unread;
  }
  // A pixel of a child window's caption left of its text, as the MDI client shows it.
  COLORREF CaptionPixel(TWindow* child) {
    RECT r;
    ::GetWindowRect(child->GetHandle(), &r);
    // Just right of the system-menu box, clear of the centred title.
    POINT p{r.left + GetSystemMetrics(SM_CYCAPTION) + 8, r.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2};
    HWND mdi = main->GetNewsReaderClient().GetHandle();
    ::ScreenToClient(mdi, &p);
    return ShownPixel(mdi, p.x, p.y);
  }
  static std::string TextOf(ArticlePane& pane) {
    TextBuf* text = pane.GetViewer().GetTextBuf();
    return text ? std::string(text->GetPtr(0), text->GetLength()) : std::string();
  }
};

TEST_F(MainRoadTest, ReadingAndFollowingUpThroughTheWindowsAUserUses) {
  news.Line("200 news").Expect("MODE READER").Line("200 ok");
  news.Expect("LIST").Line("215 list follows").Line("alt.test 3 1 y").Line("comp.misc 10 5 y").Line(".");
  news.Expect("GROUP alt.test").Line("211 3 1 3 alt.test");
  news.Expect("XOVER 1-3").Line("224 overview follows");
  for (const char* line : kXover) news.Line(line);
  news.Line(".");
  news.Expect("GROUP alt.test").Line("211 3 1 3 alt.test");
  news.Expect("ARTICLE 1")
      .Line("220 1 <1@test> article")
      .Line("Newsgroups: alt.test")
      .Line("From: ann@example.org (Ann)")
      .Line("Subject: First post")
      .Line("Date: Mon, 21 Dec 2026 09:00:00 GMT")
      .Line("Message-ID: <1@test>")
      .Line("")
      .Line("Hello from Ann.")
      .Line(".");
  news.Expect("POST").Line("340 send article").ExpectUntil(".").Line("240 article posted");
  // The follow-up comes back with the next new headers.
  news.Expect("GROUP alt.test").Line("211 4 1 4 alt.test");
  news.Expect("XOVER 4-4").Line("224 overview follows").Line(kOwnXover).Line(".");
  // With messages stored, the server's numbers tell which of them it still has.
  news.Expect("LISTGROUP alt.test 1-3").Line("211 4 1 4 alt.test").Line("1").Line("2").Line("3").Line(".");
  news.Expect("QUIT").Line("205 bye").ExpectClosed();
  news.Start();
  UseScriptedNewsServer();
  // Send Now asks for a mail server even for a post without a mail part; none is contacted.
  SetStringParam(Setting::ServersMailServer, "127.0.0.1");

  // Start-up ends with the splash and the first browser window.
  const Browser browser = CloseSplash();
  BrowseWin* window = browser.window;
  CabinetPane* groups = browser.groups;
  ArticleListPane* list = browser.list;
  ArticlePane* text = browser.text;
  ASSERT_TRUE(window && groups && list && text);
  BrowseWinClient& client = window->GetBrowseClient();

  // Reading: the full group list through the Refresh Groups List dialog.
  OnNextDialog([](HWND dialog) { PressButton(dialog, IDOK); });
  Command(kCmRefreshGroups);
  Command(kCmShowAllGroups);
  ASSERT_TRUE(PumpMessagesUntil([&] { return RowOf(*groups, "comp.misc") >= 0 || !dialogs.errors.empty(); }, 10000))
      << Trail();
  ASSERT_EQ(dialogs.errors, "") << Trail();
  const long row = RowOf(*groups, "alt.test");
  ASSERT_GE(row, 0);

  // Subscribed in the group pane.
  groups->GetList()->SetFocus();
  groups->GetList()->SetCurrentRow(row, true);
  Key('S', KEY_CONTROL);
  EXPECT_TRUE(groups->GetView().IsSubscribed(row));

  // New headers of the subscribed groups.
  Command(kCmGetNewHeaders);
  Command(kCmShowSubscribed);
  ASSERT_TRUE(PumpMessagesUntil([&] { return UnreadShown(*groups, "alt.test") == 3 || !dialogs.errors.empty(); },
                                10000))
      << Trail() << " unread " << UnreadShown(*groups, "alt.test");
  ASSERT_EQ(dialogs.errors, "") << Trail();

  // Opened into the message list: the thread's follow-up one level in.
  groups->GetList()->SetCurrentRow(RowOf(*groups, "alt.test"), true);
  Key(VK_RETURN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return list->GetView().GetRowCount() > 0; }, 2000));
  ArticleListWinView& rows = list->GetView();
  list->GetView().ExpandAll();
  ASSERT_EQ(rows.GetRowCount(), 3);
  long first = -1, followUp = -1;
  for (long r = 0; r < rows.GetRowCount(); ++r) {
    std::uint16_t count = 0;
    const ArticleItem item = rows.RowItem(r, count);
    if (std::string(item.subject) == "First post") first = r;
    if (std::string(item.subject) == "Re: First post") {
      followUp = r;
      EXPECT_EQ(item.depth, 1);
    }
  }
  ASSERT_GE(first, 0);
  EXPECT_EQ(followUp, first + 1);

  // A message chosen: its body is fetched and shown, it turns read, and the count follows.
  ASSERT_EQ(client.GetActivePane(), list);
  list->GetListBrowser()->SetCurrentRow(first, true);
  Key(VK_RETURN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return TextOf(*text).find("Hello from Ann.") != std::string::npos ||
                                             !dialogs.errors.empty(); },
                                10000))
      << Trail() << " text: " << TextOf(*text);
  ASSERT_EQ(dialogs.errors, "") << Trail();
  ArticleList* shown = list->GetArticleList();
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return UnreadShown(*groups, "alt.test") == 2; }, 2000))
      << UnreadShown(*groups, "alt.test");
  std::uint16_t count = 0;
  EXPECT_EQ(rows.RowItem(first, count).unread, 0);

  // Writing: a follow-up from that message, sent now from its compose window.
  Key('F');
  MsgWin* compose = ActiveMsgWin();
  ASSERT_NE(compose, nullptr);
  EXPECT_STREQ(compose->GetCaption(), "Re: First post");
  // Newsgroups and Subject are filled in: the typing goes to the body.
  EXPECT_EQ(::GetFocus(), compose->GetMsgClient().GetEditor().GetHandle());
  SimulateText("Agreed.");
  PumpMessagesFor(5);
  HWND send = GetDlgItem(compose->GetMsgClient().GetHandle(), ComposeCtl::kSendNow);
  ::SendMessage(send, BM_CLICK, 0, 0);
  OutBoxView outbox(running->documents);
  auto state = [&] {
    OutBoxRec record;
    return outbox.GetOutBox()->GetCount() == 1 && outbox.GetOutBox()->ReadRecord(0, record) ? record.GetState() : -1;
  };
  ASSERT_TRUE(PumpMessagesUntil([&] { return state() == kOutBoxSent || !dialogs.errors.empty(); }, 10000))
      << Trail() << " state " << state();
  EXPECT_EQ(ActiveMsgWin(), nullptr);
  OutBoxRec record;
  ASSERT_TRUE(outbox.GetOutBox()->ReadRecord(0, record));
  EXPECT_TRUE(record.Has(kOutBoxPosted));
  // The outbox window lists the sent message.
  Command(kCmOpenOutbox);
  auto* outboxWin = dynamic_cast<OutBoxWin*>(main->GetNewsReaderClient().GetActiveMDIChild());
  ASSERT_NE(outboxWin, nullptr);
  EXPECT_EQ(outboxWin->GetOutBoxClient()->GetRowCount(), 1);
  main->GetNewsReaderClient().ActivateChild(window);
  PumpMessagesFor(10);
  EXPECT_EQ(ActiveBrowser(), window);
  // Back in the browser window, its caption shows it active again and the outbox's does not.
  // A maximized child's caption lies outside the client; restored, it shows.
  window->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  PumpMessagesFor(10);
  ASSERT_FALSE(IsZoomed(window->GetHandle()));
  EXPECT_EQ(CaptionPixel(window), GetSysColor(COLOR_ACTIVECAPTION));

  // Fetched with the next new headers, the follow-up joins its thread under the message.
  Command(kCmGetNewHeaders);
  ASSERT_TRUE(PumpMessagesUntil([&] { return rows.GetRowCount() == 4 || !dialogs.errors.empty(); }, 10000)) << Trail();
  rows.ExpandAll();
  std::vector<std::string> order;
  for (long r = 0; r < rows.GetRowCount(); ++r) {
    const ArticleItem item = rows.RowItem(r, count);
    order.push_back(std::string(item.GetAuthorText()) + " " + std::to_string(item.depth));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Ann 0", "Bob 1", "Me 1", "Cid 0"}));

  PumpMessagesFor(30);
  EXPECT_TRUE(SaveClientScreenshot(main->GetHandle(), "main_road"));

  // Exit ends the connection with its goodbye and closes the main frame.
  const HWND frame = main->GetHandle();
  Command(CM_EXIT);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(frame) && !GetTaskMgr().Connection(TaskMgr::kNewsSlot); }, 5000))
      << news.Failure();
  EXPECT_TRUE(news.Wait()) << news.Failure();
  const std::string sent = news.Transcript();
  EXPECT_NE(sent.find("Subject: Re: First post\r\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("References: <1@test>\r\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("Newsgroups: alt.test\r\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find(">Hello from Ann.\r\n"), std::string::npos) << sent;
  EXPECT_NE(sent.find("Agreed."), std::string::npos) << sent;
  EXPECT_EQ(dialogs.errors, "");
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

}  // namespace
