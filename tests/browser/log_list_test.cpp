// The log window's list: its cap of lines, the cut of long texts, following the newest line
// only while it was selected, and the texts that the task manager sends its views.
#include <gtest/gtest.h>

#include <string>

#include "browser/log_line.h"
#include "browser/log_list.h"
#include "foundation/date_time.h"
#include "online/task_mgr.h"
#include "platform/framework/application.h"
#include "store/docmgr/doc_mgr.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/show_main_window.h"

namespace {

struct LogFixture {
  IniFixture ini;
  TApplication app{"kolvi"};
  TWindow* main = new TWindow(nullptr, "main");
  LogFixture() {
    main->Attr.Style = WS_OVERLAPPEDWINDOW;
    ShowMainWindow(app, main, 400, 300);
  }
  // A list about ten lines high.
  LogList* MakeList() {
    auto* list = new LogList(main);
    list->Attr.W = 300;
    list->Attr.H = 10 * 16;
    list->Create();
    PumpMessagesFor(20);
    return list;
  }
};

// The stamp has the same width in every line.
std::string TextOf(const std::string& line) { return line.substr(MakeLogLine("").size()); }

TEST(LogLine, TimeStampThreeBlanksAndTextCutAt400) {
  DateTime before(kSecondPrecision);
  before.SetToNow();
  std::string line = MakeLogLine("200 news server ready");
  EXPECT_EQ(line.substr(line.size() - 24), "   200 news server ready");
  std::string stamp = line.substr(0, line.size() - 24);
  DateTime after(kSecondPrecision);
  after.SetToNow();
  EXPECT_TRUE(stamp == before.Format("") || stamp == after.Format("")) << stamp;

  std::string longText(399, 'a');
  longText += "b";
  longText += std::string(100, 'c');
  EXPECT_EQ(TextOf(MakeLogLine(longText.c_str())), longText.substr(0, 400));
  EXPECT_EQ(TextOf(MakeLogLine(longText.substr(0, 400).c_str())), longText.substr(0, 400));
  EXPECT_EQ(TextOf(MakeLogLine("")), "");
}

TEST(LogList, KeepsTheLastHundredLines) {
  LogFixture f;
  LogList* list = f.MakeList();
  for (int i = 1; i <= 100; ++i) list->AddLine(("line " + std::to_string(i)).c_str());
  EXPECT_EQ(list->GetCount(), 100);
  list->AddLine("line 101");
  EXPECT_EQ(list->GetCount(), 100);
  EXPECT_EQ(TextOf(list->GetString(0)), "line 2");
  EXPECT_EQ(TextOf(list->GetString(99)), "line 101");
  for (int i = 102; i <= 250; ++i) list->AddLine(("line " + std::to_string(i)).c_str());
  EXPECT_EQ(list->GetCount(), 100);
  EXPECT_EQ(TextOf(list->GetString(0)), "line 151");
}

TEST(LogList, FollowsTheNewLineOnlyWhileTheLastOneIsSelected) {
  LogFixture f;
  LogList* list = f.MakeList();
  list->AddLine("first");
  EXPECT_EQ(list->GetSelIndex(), 0);  // an empty list counts as at its end
  for (int i = 0; i < 40; ++i) list->AddLine("more");
  EXPECT_EQ(list->GetSelIndex(), 40);
  EXPECT_GT(list->GetTopIndex(), 20);  // scrolled to keep the new line in view

  list->SetSelIndex(5);
  list->SetTopIndex(3);
  list->AddLine("later");
  EXPECT_EQ(list->GetSelIndex(), 5);
  EXPECT_EQ(list->GetTopIndex(), 3);
  EXPECT_EQ(list->GetCount(), 42);
}

TEST(LogWinClient, ShowsTheTaskManagersLogTexts) {
  LogFixture f;
  DocMgr documents;
  documents.RegisterDocType(new TaskMgrIndexEntry);
  auto* client = new LogWinClient(f.main, documents);
  client->Create();
  auto* tasks = static_cast<TaskMgr*>(client->GetDocument());
  ASSERT_NE(tasks, nullptr);
  tasks->LogLine(0, "Connected to news server");
  client->Notify(kNotifyAllChanged, 0, 0);
  ASSERT_EQ(client->GetCount(), 1);
  EXPECT_EQ(TextOf(client->GetString(0)), "Connected to news server");
  client->Destroy();
  delete client;
  PumpMessagesFor(20);
}

}  // namespace
