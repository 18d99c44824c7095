// Binary attachments in the running program, driven as a user drives them: one section of a
// three-part uuencoded file chosen in the message list and launched with Ctrl+Shift+B, the
// sections collected from the whole group and fetched from the scripted news server on
// 127.0.0.1, the file decoded byte for byte into the home directory's attachment folder and
// handed to the opener; a double click on the camera and Enter on the message open it again
// without fetching anything; Delete Selected Binary Attachments removes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/article_list_pane.h"
#include "browser/browse_win.h"
#include "browser/cabinet_pane.h"
#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/splash_screen.h"
#include "browser/newsread/news_reader_app.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "store/cabinet.h"
#include "store/def_group_props.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_rec.h"
#include "store/store_neighbours.h"
#include "tests/compose/attachment_fakes.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/uuencode.h"

namespace {

constexpr UINT kCmShowSubscribed = 4338;
constexpr UINT kCmDeleteAttachments = 4412;
constexpr const char* kGroup = "alt.binaries.test";

std::string BinaryFile() {
  std::string data;
  for (int i = 0; i < 4000; ++i) data += static_cast<char>((i * 37 + i / 256) & 0xFF);
  return data;
}

std::string Subject(int part) { return "pic.gif (" + std::to_string(part) + "/3)"; }

// The three articles of the file as the server sends them, the begin line naming a path out.
std::vector<std::string> Articles() {
  const std::vector<std::string> lines = UuEncodeLines(BinaryFile());
  const std::size_t third = lines.size() / 3;
  std::vector<std::string> articles;
  for (int part = 1; part <= 3; ++part) {
    std::string text = "Newsgroups: alt.binaries.test\r\nSubject: " + Subject(part) + "\r\n\r\n";
    if (part == 1) text += "begin 644 ../../pic.gif\r\n";
    const std::size_t from = (part - 1) * third, to = part == 3 ? lines.size() : part * third;
    for (std::size_t i = from; i < to; ++i) text += lines[i] + "\r\n";
    if (part == 3) text += "`\r\nend\r\n";
    articles.push_back(text);
  }
  return articles;
}

class BinaryAttachmentsRoadTest : public ::testing::Test {
 protected:
  IniFixture ini;
  bool written = [] {
    WriteGroupFiles({{kGroup, kGroupSubscribed, 7}});
    std::vector<TestArticle> headers(3);
    // The list's order is not the sections' order.
    const int parts[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i) {
      headers[static_cast<std::size_t>(i)].subject = Subject(parts[i]);
      headers[static_cast<std::size_t>(i)].number = static_cast<std::uint32_t>(parts[i]);
    }
    WriteArticleDatabase(7, headers);
    return true;
  }();
  DocMgr documents;
  NewsReaderApp app{documents};
  RecordingDialogs dialogs;
  ScriptedPeer news{30000};
  FakeFileOpener opener;
  NewsReaderMainWin* main = nullptr;

  BinaryAttachmentsRoadTest() {
    ResetMessageBoxes();
    DefGroupProps::ReloadDefaults();
    SetIntParam(Setting::OnlineAutoView, 0);
    app.InitMainWindow();
    main = GetMainWin();
    main->Attr.X = main->Attr.Y = 0;
    main->Attr.W = 900;
    main->Attr.H = 650;
    main->Create();
    GetTaskMgr().SetDialogs(&dialogs);
  }
  ~BinaryAttachmentsRoadTest() override {
    GetTaskMgr().DisconnectAll(false, true);
    PumpMessagesUntil([] { return !GetTaskMgr().Session(); }, 2000);
    GetTaskMgr().SetDialogs(nullptr);
    if (TWindow* frame = GetMainWindow(); frame && frame->GetHandle()) frame->Destroy();
    ResetStoreNeighbours();
  }
  void Command(UINT id) {
    main->SendMessage(WM_COMMAND, id, 0);
    PumpMessagesFor(5);
  }
  static void Key(int virtualKey, UINT modifiers = 0) {
    SimulateKeyStroke(virtualKey, modifiers);
    PumpMessagesFor(5);
  }
  BrowseWin* Browser() { return dynamic_cast<BrowseWin*>(main->GetNewsReaderClient().GetActiveMDIChild()); }
  std::string Trail() { return dialogs.errors + " | peer: " + news.Failure() + " | sent: " + news.Transcript(); }
};

TEST_F(BinaryAttachmentsRoadTest, OneSectionChosenFetchesDecodesAndOpensTheWholeFile) {
  const std::vector<std::string> articles = Articles();
  news.Line("200 news").Expect("MODE READER").Line("200 ok");
  news.Expect("GROUP alt.binaries.test").Line("211 3 1 3 alt.binaries.test");
  for (int part = 1; part <= 3; ++part)
    news.Expect("ARTICLE " + std::to_string(part)).Line("220 " + std::to_string(part)).Send(articles[part - 1] + ".\r\n");
  news.Expect("QUIT").Line("205 bye").ExpectClosed();
  news.Start();
  SetStringParam(Setting::ServersNewsServer, "127.0.0.1");
  SetIntParam(Setting::ServersNNTPPort, static_cast<std::int16_t>(news.Port()));

  main->SendMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
  PumpMessagesFor(20);
  BrowseWin* window = Browser();
  ASSERT_NE(window, nullptr);
  BrowseWinClient& client = window->GetBrowseClient();
  auto* groups = dynamic_cast<CabinetPane*>(client.GetPane(kGroupPane));
  auto* list = dynamic_cast<ArticleListPane*>(client.GetPane(kListPane));
  ASSERT_TRUE(groups && list);
  Command(kCmShowSubscribed);
  groups->GetList()->SetFocus();
  groups->GetList()->SetCurrentRow(0, true);
  Key(VK_RETURN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return list->GetView().GetRowCount() == 3; }, 2000));

  // The second section alone is chosen; Ctrl+Shift+B launches.
  ArticleListWinView& rows = list->GetView();
  long second = -1;
  for (long r = 0; r < rows.GetRowCount(); ++r) {
    std::uint16_t count = 0;
    if (std::string(rows.RowItem(r, count).subject) == Subject(2)) second = r;
  }
  ASSERT_GE(second, 0);
  list->GetListBrowser()->SetFocus();
  list->GetListBrowser()->SetCurrentRow(second, true);
  Key('B', KEY_CONTROL | KEY_SHIFT);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !opener.opened.empty() || !dialogs.errors.empty(); }, 10000)) << Trail();
  ASSERT_EQ(dialogs.errors, "") << Trail();
  const std::string path = HomePath("attachments/") + "pic.gif";
  EXPECT_EQ(opener.opened, (std::vector<std::string>{path}));
  EXPECT_EQ(ReadWholeFile(path), BinaryFile());
  EXPECT_TRUE(ShownMessageBoxes().empty());
  std::uint16_t count = 0;
  EXPECT_TRUE(rows.RowItem(second, count).binaryFile);

  // A double click on the camera opens it again, and so does Enter: nothing more is fetched.
  const HWND browser = list->GetListBrowser()->HWindow;
  const int left = list->ColumnLeft(0);
  int cameraX = -1;
  for (int x = left; x < left + 200 && cameraX < 0; ++x)
    if (list->GetIconRow().HitTest(left, x) == kBodySlot) cameraX = x + 2;
  const int h = list->GetListBrowser()->GetRowHeightPixels();
  const int y = static_cast<int>((second - rows.top) * h + h / 2);
  SimulateClick(browser, cameraX, y);
  SimulateMouse(browser, WM_LBUTTONDBLCLK, cameraX, y, MK_LBUTTON);
  SimulateMouse(browser, WM_LBUTTONUP, cameraX, y);
  PumpMessagesFor(10);
  EXPECT_EQ(opener.opened.size(), 2u);
  Key(VK_RETURN);
  EXPECT_EQ(opener.opened.size(), 3u);

  // Delete Selected Binary Attachments: the file goes, and the messages no longer name it.
  Command(kCmDeleteAttachments);
  EXPECT_FALSE(PathExists(path));
  EXPECT_FALSE(rows.RowItem(second, count).binaryFile);
  GetTaskMgr().DisconnectAll(false, true);
  PumpMessagesUntil([] { return !GetTaskMgr().Session(); }, 2000);
  EXPECT_EQ(news.Failure(), "") << Trail();
}

}  // namespace
