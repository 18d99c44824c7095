// View Next Unread Message (Ctrl+N) through the running program: at the end of a group it goes
// on to the next group with unread messages and views its first unread one, fetching the body
// from the scripted news server on 127.0.0.1, from the message list and from the text pane alike,
// so that the next Ctrl+N does not pass it by unread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/article_list_pane.h"
#include "browser/article_pane.h"
#include "browser/browse_win.h"
#include "browser/cabinet_pane.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "online/task_mgr.h"
#include "platform/win/input_test_hook.h"
#include "store/group_rec.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/road_test.h"
#include "toolkit/list_browser.h"

namespace {

constexpr UINT kCmShowSubscribed = 4338;
constexpr UINT kCmMarkAllUnread = 4369;

// One article; its body stored when asked.
TestArticle Stored(const std::string& subject, std::uint32_t number, bool withBody) {
  TestArticle article;
  article.subject = subject;
  article.number = number;
  if (withBody) article.body = "Subject: " + subject + "\r\n\r\nStored body.\r\n";
  return article;
}

std::string Body(const std::string& group, int number, const std::string& text) {
  return "220 " + std::to_string(number) + "\r\nNewsgroups: " + group + "\r\nSubject: x\r\n\r\n" + text + "\r\n.\r\n";
}

class NextUnreadRoadTest : public RoadTest {
 protected:
  static std::string Shown(ArticlePane& text) {
    TextBuf* buffer = text.GetViewer().GetTextBuf();
    return buffer ? std::string(buffer->GetPtr(0), buffer->GetLength()) : std::string();
  }
  static std::int32_t Unread(CabinetPane& groups, LONG row) { return groups.GetView().GetCabinet().GetItem(row).unread; }
};

TEST_F(NextUnreadRoadTest, AtTheEndOfAGroupTheNextGroupsFirstUnreadMessageIsViewed) {
  news.Line("200 news").Expect("MODE READER").Line("200 ok");
  news.Expect("GROUP alt.three").Line("211 1 9 9 alt.three").Expect("ARTICLE 9").Send(Body("alt.three", 9, "Third group."));
  news.Expect("GROUP alt.two").Line("211 1 5 5 alt.two").Expect("ARTICLE 5").Send(Body("alt.two", 5, "Second group."));
  news.Expect("QUIT").Line("205 bye").ExpectClosed();
  news.Start();
  UseScriptedNewsServer();
  SetIntParam(Setting::OnlineAutoView, 0);
  SetIntParam(Setting::ConfirmMarkAllRead, 0);
  WriteGroupFiles({{"alt.one", kGroupSubscribed, 7}, {"alt.three", kGroupSubscribed, 9}, {"alt.two", kGroupSubscribed, 8}});
  WriteArticleDatabase(7, {Stored("In one", 1, true)});
  WriteArticleDatabase(8, {Stored("In two", 5, false)});
  WriteArticleDatabase(9, {Stored("In three", 9, false)});
  Start();
  const Browser browser = CloseSplash();
  ASSERT_TRUE(browser.groups && browser.list && browser.text);
  CabinetPane& groups = *browser.groups;
  Command(kCmShowSubscribed);
  // The two other groups' messages are unread; alt.one is open, its message read.
  groups.GetList()->SetFocus();
  groups.GetList()->SetCurrentRow(1, true);
  Key(VK_DOWN, KEY_SHIFT);
  Command(kCmMarkAllUnread);
  ASSERT_EQ(Unread(groups, 1), 1);
  ASSERT_EQ(Unread(groups, 2), 1);
  groups.GetList()->SetCurrentRow(0, true);
  Key(VK_RETURN);
  ASSERT_TRUE(PumpMessagesUntil([&] { return browser.list->GetView().GetRowCount() == 1; }, 2000));
  browser.list->GetListBrowser()->SetFocus();

  // From the message list: on to alt.three, the next group in the list, its message fetched and
  // read; the text pane then takes the keys.
  Key('N', KEY_CONTROL);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Shown(*browser.text).find("Third group.") != std::string::npos; }, 10000))
      << Shown(*browser.text) << Trail();
  EXPECT_EQ(Unread(groups, 1), 0);

  // From the text pane: on to alt.two the same way.
  Key('N', KEY_CONTROL);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Shown(*browser.text).find("Second group.") != std::string::npos; }, 10000))
      << Shown(*browser.text) << Trail();
  EXPECT_EQ(Unread(groups, 2), 0);

  GetTaskMgr().DisconnectAll(false, true);
  PumpMessagesUntil([] { return !GetTaskMgr().Session(); }, 2000);
  EXPECT_EQ(news.Failure(), "") << Trail();
}

}  // namespace
