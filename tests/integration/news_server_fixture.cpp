/*
 * Runs news tasks in the program and reads the results from both sides, the program's store and
 * the server, into forms that compare directly. Subscribe fixes the record numbers that the
 * store's readers take, and RunTask queues a task and handles messages until it logs its end or
 * shows an error. StoredHeaders and ServerOverview then give maps keyed by article number, so the
 * order of the stored list does not matter. The server's side is read through its own reader, not
 * through the program's connection.
 */
#include "tests/integration/news_server_fixture.h"

#include <ostream>

#include "online/nntp_dialogue.h"
#include "online/task_mgr.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/out_box.h"
#include "store/store_neighbours.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/stream_text.h"

std::ostream& operator<<(std::ostream& out, const HeaderView& h) {
  return out << "{\"" << h.subject << "\", \"" << h.from << "\", " << h.messageId << ", thread " << h.thread << ", lines " << h.lines << "}";
}

NewsServerTest::NewsServerTest() {
  NntpDialogue::Register();
  Docs().RegisterDocType(new CabinetIndexEntry);
  Docs().RegisterDocType(new GroupFileIndexEntry);
  Docs().RegisterDocType(new ArticleListIndexEntry);
  Docs().RegisterDocType(new OutBoxIndexEntry);
  // The lambda holds this test's this pointer, so the destructor has to reset the neighbours
  // before the object goes.
  GetStoreNeighbours().queueRetrieveBodiesTask = [this](const DocId& list, const SetN& positions, bool priority) {
    return Mgr().QueueRetrieveBodiesTask(list, positions, priority);
  };
  dialogs.errorAnswer = IDCANCEL;
}

// A test that a failed ASSERT ended early can still have its connection up, so it is closed here
// if the test did not do so.
NewsServerTest::~NewsServerTest() {
  if (Mgr().Connection(TaskMgr::kNewsSlot)) Disconnect();
  ResetStoreNeighbours();
}

// The server pointer is null until this runs, so a derived fixture's constructor cannot use
// Server(), ServerOverview or ServerArticle.
void NewsServerTest::SetUp() {
  server = &news_fixtures::Server();
  UseNewsServer(server->Port());
}

void NewsServerTest::Subscribe(const std::vector<std::string>& groups) {
  subscribed = groups;
  std::vector<GroupEntry> entries;
  for (std::size_t i = 0; i < groups.size(); ++i)
    entries.push_back({groups[i], kGroupSubscribed, static_cast<std::uint32_t>(i + 1)});
  WriteGroupFiles(entries);
}

void NewsServerTest::RunTask(const std::function<bool()>& queue, const std::string& lastLog, int limitMs) {
  ASSERT_TRUE(queue()) << LogText();
  auto logged = [&] {
    for (const std::string& line : logLines)
      if (line.compare(0, lastLog.size(), lastLog) == 0) return true;
    return false;
  };
  ASSERT_TRUE(PumpMessagesUntil([&] { return logged() || !dialogs.errors.empty(); }, limitMs)) << LogText();
}

void NewsServerTest::RetrieveHeaders(int limitMs) {
  SetN records;
  for (std::size_t i = 0; i < subscribed.size(); ++i) records.Set(static_cast<LONG>(i));
  RunTask([&] { return Mgr().QueueNewArticlesTask(0, records); }, "Finished retrieving new headers.", limitMs);
}

void NewsServerTest::Disconnect() {
  Mgr().DisconnectAll(false, false);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); }, 10000)) << LogText();
}

DocId NewsServerTest::ListOf(LONG record) { return GroupFileView(Docs()).GetArticleListDocId(record); }

std::map<std::uint32_t, HeaderView> NewsServerTest::StoredHeaders(LONG record) {
  ArticleListView list(Docs(), ListOf(record), true);
  std::map<std::uint32_t, HeaderView> headers;
  for (long p = 0; p < static_cast<long>(list->GetCount()); ++p) {
    std::uint16_t lines = 0;
    const std::uint32_t number = list->GetNumberAndLines(p, lines);
    const ArticleItem item = list->GetItem(p, p + 1);
    long first = 0;
    // The thread takes the message-id of its first article, to match the first reference that
    // ServerOverview uses.
    list->GetThreadExtent(p, first);
    headers[number] = {item.subject, item.author, item.messageId, list->GetMessageId(first), lines};
  }
  return headers;
}

std::map<std::uint32_t, HeaderView> NewsServerTest::ServerOverview(const std::string& group, std::uint32_t from) {
  auto reader = server->Reader();
  const std::string selected = reader->Command("GROUP " + group);
  EXPECT_EQ(selected.substr(0, 3), "211") << selected;
  std::map<std::uint32_t, HeaderView> headers;
  for (const std::string& line : reader->Block("OVER " + std::to_string(from) + "-", "224")) {
    std::vector<std::string> f;
    // Empty fields are kept, so the indexes below hold when an article has no References: "a",
    // tab, tab, "b" gives three fields. The last field has no tab after it and runs to the end of
    // the line.
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    EXPECT_GE(f.size(), 8u) << line;
    // The check above only records the failure; skipping the line keeps f[7] from being read past
    // the end.
    if (f.size() < 8) continue;
    // References "<a> <b>" give thread "<a>"; an article without any starts its own thread and is
    // named by its own message-id.
    const std::string thread = f[5].empty() ? f[4] : f[5].substr(0, f[5].find(' '));
    headers[std::stoul(f[0])] = {f[1], f[2], f[4], thread, static_cast<std::uint32_t>(std::stoul(f[7]))};
  }
  return headers;
}

// Searches the list from the start and returns -1 when the number is not in it.
long NewsServerTest::PositionOf(LONG record, std::uint32_t number) {
  ArticleListView list(Docs(), ListOf(record), true);
  for (long p = 0; p < static_cast<long>(list->GetCount()); ++p) {
    std::uint16_t lines = 0;
    if (list->GetNumberAndLines(p, lines) == number) return p;
  }
  return -1;
}

// When there is no text to read, the reason is returned in its place, so a comparison with
// ServerArticle fails and prints why.
std::string NewsServerTest::StoredArticle(LONG record, std::uint32_t number) {
  const long position = PositionOf(record, number);
  if (position < 0) return "(article " + std::to_string(number) + " is not in the list)";
  ArticleListView list(Docs(), ListOf(record), true);
  if (!list->IsBodyComplete(position)) return "(the body of " + std::to_string(number) + " is not stored)";
  return ReadStreamText(*list->OpenBody(position));
}

std::string NewsServerTest::ServerArticle(const std::string& group, std::uint32_t number) {
  auto reader = server->Reader();
  // An article number counts only within the selected group, so GROUP has to come before ARTICLE.
  reader->Command("GROUP " + group);
  return reader->Text("ARTICLE " + std::to_string(number), "220");
}
