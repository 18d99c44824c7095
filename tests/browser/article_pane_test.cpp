// The message text pane in a browser window over a real group database: the caption and text
// of the shown message, every header on request, the hints for bodies not stored and what Enter
// does then, marking read once (zoomed and not), moving between messages with the list
// following, and the debugging details.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/article_pane.h"
#include "browser/browse_layout.h"
#include "browser/browse_win.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_client.h"
#include "store/article.h"
#include "store/article_list.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file_view.h"
#include "store/group_rec.h"
#include "store/store_neighbours.h"
#include "tests/browser/test_panes.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/screenshot.h"
#include "tests/support/show_main_window.h"
#include "toolkit/header_win.h"

namespace {

constexpr std::uint32_t kGroupId = 6;
constexpr UINT kCmViewItem = 4325, kCmDown = 4342, kCmUp = 4343, kCmShowHeaders = 4335;

// 0 read with a body, 1 unread with a body, 2 unread without a body (42 lines), 3 gone, 4 unread.
std::vector<TestArticle> Articles() {
  std::vector<TestArticle> articles(5);
  articles[0].subject = "First";
  articles[0].body = "From: Ann <ann@example.org>\r\nSubject: First\r\n\r\nHello there\r\n> quoted\r\n";
  articles[1].subject = "Second";
  articles[1].author = "Bob <bob@example.org>";
  articles[1].body = "From: Bob <bob@example.org>\r\nSubject: Second\r\n\r\nSecond body\r\n";
  articles[2].subject = "Not here";
  articles[2].lines = 42;
  articles[3].subject = "Gone";
  articles[3].bodyState = 2;
  articles[4].subject = "Last";
  articles[4].body = "From: x\r\n\r\nLast body\r\n";
  return articles;
}

// A message list pane that records the expanding and collapsing asked of it.
class RecordingListPane : public TestPane {
 public:
  using TestPane::TestPane;
  void ExpandOrCollapseAt(int kind, const DocId& shown, LONG position) override {
    Record("Expand:" + std::to_string(kind) + ":" + std::to_string(shown.name1) + ":" + std::to_string(position));
  }
};

void SetShift(bool down) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  keys[VK_SHIFT] = down ? 0x80 : 0;
  ::SetKeyboardState(keys);
}

class ArticlePaneTest : public GroupDbTest {
 protected:
  ArticlePaneTest() {
    manager.RegisterDocType(new ArticleIndexEntry);
    WriteGroupFiles({{"comp.test", kGroupSubscribed, kGroupId}});
    WriteArticleDatabase(kGroupId, Articles());
    groups = std::make_unique<GroupFileView>(manager);
    list = std::make_unique<ArticleListView>(manager, groups->GetArticleListDocId(0), true);
    (*list)->MarkAllRead(false);
    (*list)->MarkArticleRead(0, true);
    GetStoreNeighbours().queueRetrieveBodiesTask = [this](const DocId&, const SetN& positions, bool) {
      SetNIter it(positions);
      for (long p = it++; p >= 0; p = it++) queued.push_back(p);
      return true;
    };
    SetIntParam(Setting::ViewAutoOpenMode, 1);

    DefaultLayoutInfo::Forget();
    ShowMainWindow(app, frame, 800, 600);
    window = OpenBrowserWindow(*mdi, [this](BrowseWinClient& client) {
      groupPane = new TestPane(&client, "groups");
      listPane = new RecordingListPane(&client, "list");
      pane = new ArticlePane(&client, manager);
      return std::array<Pane*, 3>{groupPane, listPane, pane};
    });
    PumpMessagesFor(10);
  }
  ~ArticlePaneTest() override {
    SetShift(false);
    DefaultLayoutInfo::Forget();
  }

  ArticleRange Range(long position, std::uint16_t count = 1) { return {(*list)->GetArticleDocId(position), count}; }
  void Show(long position) { pane->ShowArticle(Range(position)); }
  std::string Text() {
    TextBuf* text = pane->GetViewer().GetTextBuf();
    return text ? std::string(text->GetPtr(0), text->GetLength()) : std::string();
  }
  bool Unread(long position) { return (*list)->GetItem(position, position + 1).unread != 0; }
  long Shown() { return pane->GetView().GetArticle()->GetPosition(); }
  void Command(UINT id) { pane->SendMessage(WM_COMMAND, id, 0); }
  BrowseWinClient& Client() { return window->GetBrowseClient(); }
  static bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  }

  std::unique_ptr<GroupFileView> groups;
  std::unique_ptr<ArticleListView> list;
  std::vector<long> queued;
  TApplication app{"kolvi"};
  TMDIClient* mdi = new TMDIClient;
  TDecoratedMDIFrame* frame = new TDecoratedMDIFrame("Kolvi", TResId(), *mdi);
  BrowseWin* window = nullptr;
  TestPane* groupPane = nullptr;
  TestPane* listPane = nullptr;
  ArticlePane* pane = nullptr;
};

TEST_F(ArticlePaneTest, ShowsTheCaptionAndTextAndAllHeadersOnRequest) {
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(), "");
  Show(0);
  const std::string caption = pane->GetHeader()->Columns().cols[0].title;
  EXPECT_EQ(caption.rfind("First (Author, ", 0), 0u) << caption;
  EXPECT_EQ(caption.find(" )"), std::string::npos) << caption;
  EXPECT_NE(Text().find("Hello there\r\n> quoted"), std::string::npos) << Text();
  EXPECT_EQ(Text().find("Subject: First"), std::string::npos);
  PumpMessagesFor(10);
  SaveClientScreenshot(pane->GetHandle(), "text_pane");

  Command(kCmShowHeaders);
  EXPECT_TRUE(pane->GetShowHeader());
  EXPECT_EQ(GetIntParam(Setting::ArticleShowHeader), 1);
  EXPECT_NE(Text().find("Subject: First"), std::string::npos) << Text();
  Command(kCmShowHeaders);
  EXPECT_EQ(Text().find("Subject: First"), std::string::npos);
}

TEST_F(ArticlePaneTest, ABodyNotStoredShowsItsHintAndEnterMarksOrFetchesIt) {
  SetIntParam(Setting::OnlineAutoView, 1);
  SetIntParam(Setting::BrowserMarkSkipsToNextUnread, 0);
  Show(2);
  EXPECT_TRUE(EndsWith(Text(), "[42 lines]\r\n\r\n[Press M to mark this message for later retrieval.]\r\n")) << Text();
  // Offline with AutoView 1, Enter marks the message.
  Command(kCmViewItem);
  EXPECT_EQ(pane->GetDisplayState(), 3);
  EXPECT_TRUE(EndsWith(Text(), "[42 lines]\r\n\r\n[Message is Marked for later retrieval.]\r\n")) << Text();
  EXPECT_TRUE(queued.empty());

  // With AutoView 0 the body can be fetched now, and Enter asks for it.
  SetIntParam(Setting::OnlineAutoView, 0);
  pane->ComposeText();
  EXPECT_NE(Text().find("[Press ENTER to retrieve this message.]"), std::string::npos) << Text();
  Command(kCmViewItem);
  EXPECT_EQ(queued, std::vector<long>{2});

  Show(3);
  EXPECT_TRUE(EndsWith(Text(), "[Sorry.  This message is no longer available.]\r\n")) << Text();
}

TEST_F(ArticlePaneTest, DebugDetailsEndTheTextInsteadOfTheHints) {
  SetIntParam(Setting::DebuggingShowArticleDetail, 1);
  Show(2);
  EXPECT_TRUE(EndsWith(Text(), "Stat: 0\r\nThread: 0\r\nNum: 102\r\nUID: " +
                                   std::to_string((*list)->GetHeaderBlock(2)) + "\r\n"))
      << Text();
  EXPECT_EQ(Text().find("Press"), std::string::npos);
}

TEST_F(ArticlePaneTest, AMessageIsMarkedReadOnceWhenShownSideBySide) {
  ASSERT_FALSE(Client().IsZoomed());
  ASSERT_TRUE(Unread(1));
  Show(1);
  EXPECT_FALSE(Unread(1));
  EXPECT_TRUE(pane->GetView().IsMarkedRead());
  // Marked unread by the user, it stays unread while it is still the one shown.
  pane->MarkUnread();
  pane->ShowArticle(Range(0, 3));
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(Unread(1));
  // Shown again after another one, it counts as read again.
  Show(0);
  Show(1);
  EXPECT_FALSE(Unread(1));
  // A body that is not stored is not read.
  Show(2);
  EXPECT_TRUE(Unread(2));
}

TEST_F(ArticlePaneTest, ZoomedOnTheListAMessageIsReadOnlyWhenTheTextGetsTheFocus) {
  Client().ActivatePane(listPane);
  Client().ToggleZoom();
  ASSERT_TRUE(Client().IsZoomed());
  Show(1);
  EXPECT_TRUE(Unread(1));
  Client().ActivatePane(pane);
  PumpMessagesFor(10);
  EXPECT_FALSE(Unread(1));

  // Leaving the zoom while the list is active counts the shown message as read.
  Client().ActivatePane(listPane);
  Show(4);
  EXPECT_TRUE(Unread(4));
  Client().ToggleZoom();
  EXPECT_FALSE(Unread(4));
}

TEST_F(ArticlePaneTest, UpAndDownStopAtTheEndsAndTheListFollows) {
  Show(0);
  listPane->TakeCalls();
  Command(kCmUp);
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(listPane->TakeCalls().empty());
  Command(kCmDown);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(listPane->TakeCalls(), std::vector<std::string>{"SelectArticle:" + std::to_string(kGroupId) + ".0:1"});
  Show(4);
  Command(kCmDown);
  EXPECT_EQ(Shown(), 4);
}

TEST_F(ArticlePaneTest, NextUnreadSkipsReadMessagesAndMovesOnToTheNextGroupAtTheEnd) {
  Show(0);
  pane->SkipToNextUnread();
  EXPECT_EQ(Shown(), 1);
  pane->SkipToNextUnread();
  EXPECT_EQ(Shown(), 2);
  Show(4);
  groupPane->TakeCalls();
  pane->SkipToNextUnread();
  EXPECT_EQ(Shown(), 4);
  EXPECT_EQ(groupPane->TakeCalls(), std::vector<std::string>{"SkipToNextUnreadGroup:01"});
}

TEST_F(ArticlePaneTest, WatchingIgnoringAndDeletingMoveOnAsTheSettingsSay) {
  SetIntParam(Setting::BrowserWatchSkipsToNextUnread, 1);
  SetIntParam(Setting::BrowserMarkSkipsToNextUnread, 1);
  // Watching marks the thread for retrieval and goes on to the next thread's unread message.
  Show(2);
  Command(4361);
  EXPECT_EQ((*list)->GetItem(2, 3).threadState, 1);
  EXPECT_EQ(Shown(), 3);
  // Ignoring goes on to the next unread message.
  Command(4362);
  EXPECT_EQ((*list)->GetItem(3, 4).threadState, 2);
  EXPECT_EQ(Shown(), 4);

  // Deleting removes the message and shows what the message list offers next.
  SetIntParam(Setting::ConfirmDeleteArticle, 0);
  listPane->range = Range(1);
  Command(4363);
  EXPECT_EQ((*list)->GetCount(), 4u);
  EXPECT_EQ(Shown(), 1);
  EXPECT_NE(Text().find("Second body"), std::string::npos) << Text();
}

TEST_F(ArticlePaneTest, PlusAndMinusExpandAndCollapseInTheListOnce) {
  Show(1);
  listPane->TakeCalls();
  HWND editor = pane->GetViewer().GetHandle();
  // A keypad key and the character it sends count once.
  ::SendMessage(editor, WM_KEYDOWN, VK_ADD, 1);
  ::SendMessage(editor, WM_CHAR, '+', 1);
  SetShift(true);
  ::SendMessage(editor, WM_KEYDOWN, VK_SUBTRACT, 1);
  ::SendMessage(editor, WM_CHAR, '-', 1);
  SetShift(false);
  ::SendMessage(editor, WM_CHAR, '-', 1);
  const std::string at = ":" + std::to_string(kGroupId) + ":1";
  EXPECT_EQ(listPane->TakeCalls(), (std::vector<std::string>{"Expand:0" + at, "Expand:3" + at, "Expand:2" + at}));
  Command(4373);
  EXPECT_EQ(listPane->TakeCalls(), std::vector<std::string>{"Expand:1" + at});
}

TEST_F(ArticlePaneTest, TheTextChoicesAreRememberedForNewPanes) {
  Show(0);
  const bool wrap = pane->GetWordWrap();
  Command(4333);
  EXPECT_EQ(pane->GetWordWrap(), !wrap);
  EXPECT_EQ(GetIntParam(Setting::ArticleWordWrap), wrap ? 0 : 1);
  Command(4334);
  EXPECT_TRUE(pane->GetFixedFont());
  EXPECT_EQ(GetIntParam(Setting::ArticleUseFixedFont), 1);

  // A new way of showing addresses changes the caption.
  const std::string before = pane->GetHeader()->Columns().cols[0].title;
  SetIntParam(Setting::ArticleShowFullAddress, 1);
  SetN changed;
  changed.Set(Setting::ArticleShowFullAddress);
  pane->SendMessage(WM_USER + 16, 0, reinterpret_cast<LPARAM>(&changed));
  const std::string after = pane->GetHeader()->Columns().cols[0].title;
  EXPECT_NE(after, before);
  EXPECT_NE(after.find("a@example.org"), std::string::npos) << after;
}

}  // namespace
