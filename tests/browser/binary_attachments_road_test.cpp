// Binary attachments in the running program, driven as a user drives them: one section of a
// three-part uuencoded file chosen in the message list and launched with Ctrl+Shift+B, the
// sections collected from the whole group and fetched from the scripted news server on
// 127.0.0.1, the file decoded byte for byte into the home directory's attachment folder and
// handed to the opener; a double click on the camera and Enter on the message open it again
// without fetching anything; Delete Selected Binary Attachments removes it. Deleting a message
// whose file was decoded asks whether the file goes too.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "browser/article_list_pane.h"
#include "browser/cabinet_pane.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_rec.h"
#include "store/group_rec.h"
#include "tests/compose/attachment_fakes.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/road_test.h"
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

class BinaryAttachmentsRoadTest : public RoadTest {
 protected:
  BinaryAttachmentsRoadTest() { SetIntParam(Setting::OnlineAutoView, 0); }

  // The program started on the group's messages, the group opened from the group pane into the
  // message list.
  ArticleListPane* OpenGroup(const std::vector<TestArticle>& articles) {
    WriteGroupFiles({{kGroup, kGroupSubscribed, 7}});
    WriteArticleDatabase(7, articles);
    Start();
    const Browser browser = CloseSplash();
    if (!browser.groups || !browser.list) return nullptr;
    Command(kCmShowSubscribed);
    browser.groups->GetList()->SetFocus();
    browser.groups->GetList()->SetCurrentRow(0, true);
    Key(VK_RETURN);
    const long count = static_cast<long>(articles.size());
    if (!PumpMessagesUntil([&] { return browser.list->GetView().GetRowCount() == count; }, 2000)) return nullptr;
    browser.list->GetListBrowser()->SetFocus();
    return browser.list;
  }
  // The message list's row showing the subject, -1 when none does.
  static long RowOf(ArticleListPane& list, const std::string& subject) {
    ArticleListWinView& rows = list.GetView();
    for (long r = 0; r < rows.GetRowCount(); ++r) {
      std::uint16_t count = 0;
      if (rows.RowItem(r, count).subject == subject) return r;
    }
    return -1;
  }
  FakeFileOpener opener;
};

TEST_F(BinaryAttachmentsRoadTest, OneSectionChosenFetchesDecodesAndOpensTheWholeFile) {
  const std::vector<std::string> articles = Articles();
  news.Line("200 news").Expect("MODE READER").Line("200 ok");
  news.Expect("GROUP alt.binaries.test").Line("211 3 1 3 alt.binaries.test");
  for (int part = 1; part <= 3; ++part)
    news.Expect("ARTICLE " + std::to_string(part)).Line("220 " + std::to_string(part)).Send(articles[part - 1] + ".\r\n");
  news.Expect("QUIT").Line("205 bye").ExpectClosed();
  news.Start();
  UseScriptedNewsServer();
  std::vector<TestArticle> headers(3);
  // The list's order is not the sections' order.
  const int parts[] = {2, 1, 3};
  for (int i = 0; i < 3; ++i) {
    headers[static_cast<std::size_t>(i)].subject = Subject(parts[i]);
    headers[static_cast<std::size_t>(i)].number = static_cast<std::uint32_t>(parts[i]);
  }
  ArticleListPane* list = OpenGroup(headers);
  ASSERT_NE(list, nullptr);

  // The second section alone is chosen; Ctrl+Shift+B launches.
  ArticleListWinView& rows = list->GetView();
  const long second = RowOf(*list, Subject(2));
  ASSERT_GE(second, 0);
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

TEST_F(BinaryAttachmentsRoadTest, DeletingAMessageOffersToDeleteItsDecodedFile) {
  const std::string folder = HomePath("attachments/");
  const std::string outside = ini.Dir().File("mine.txt");
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  std::vector<TestArticle> articles;
  for (const std::string& path : {folder + "a.bin", folder + "b.bin", outside}) {
    WriteWholeFile(path, "data");
    TestArticle article;
    article.subject = path.substr(path.rfind('/') + 1);
    article.body = "X-Attachment: " + path + "\r\n";
    article.flags = kArticleAttachmentDecoded;
    articles.push_back(article);
  }
  ArticleListPane* list = OpenGroup(articles);
  ASSERT_NE(list, nullptr);

  // Delete on a message, agreeing to delete it; the file is asked about and kept on No, deleted
  // on Yes; a stored name outside the attachment folder is not offered. The message goes each time.
  const std::string deleteMessage = "Delete the selected message(s)?";
  struct Case {
    const char* subject;
    int answer;  // 0: no question about the file
    bool fileStays;
  } cases[] = {{"a.bin", IDNO, true}, {"b.bin", IDYES, false}, {"mine.txt", 0, true}};
  long left = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    const long row = RowOf(*list, c.subject);
    ASSERT_GE(row, 0);
    list->GetListBrowser()->SetCurrentRow(row, true);
    ResetMessageBoxes();
    QueueMessageBoxAnswer(IDYES);
    if (c.answer) QueueMessageBoxAnswer(c.answer);
    Key(VK_DELETE);
    std::vector<std::string> asked{deleteMessage};
    if (c.answer)
      asked.push_back("Also delete the files decoded from the deleted message(s) in the folder " + folder +
                      "?\r\n\r\n" + c.subject);
    std::vector<std::string> shown;
    for (const ShownMessageBox& box : ShownMessageBoxes()) shown.push_back(box.text);
    EXPECT_EQ(shown, asked);
    EXPECT_EQ(list->GetView().GetRowCount(), --left);
    EXPECT_EQ(RowOf(*list, c.subject), -1);
    const std::string path = c.subject == std::string("mine.txt") ? outside : folder + c.subject;
    EXPECT_EQ(PathExists(path), c.fileStays);
  }
}

}  // namespace
