// The program's news tasks, as a user's commands queue them, against the shared INN: a task
// manager with the store's documents, the fixture groups subscribed, and the server's own answers
// (LIST, OVER, ARTICLE) to compare what the program stored with.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/set_n.h"
#include "store/docmgr/doc_id.h"
#include "tests/online/task_mgr_fixture.h"
#include "tests/servers/news_fixtures.h"

// One article as an overview line or a stored header gives it; the thread is named by the
// message-id of its first article (the first of the References, which the fixtures all hold).
struct HeaderView {
  std::string subject, from, messageId, thread;
  std::uint32_t lines = 0;
  bool operator==(const HeaderView&) const = default;
};
std::ostream& operator<<(std::ostream& out, const HeaderView& header);

class NewsServerTest : public ::testing::Test, public TaskMgrFixture {
 protected:
  NewsServerTest();
  ~NewsServerTest() override;
  // Starts the shared server at the first test; a server that cannot start fails the test here.
  void SetUp() override;

  InnServer& Server() { return *server; }
  // The groups, subscribed, as records 0, 1, ... of the group database.
  void Subscribe(const std::vector<std::string>& groups);
  // Queues the task and runs messages until a log line starting with the text comes or an error
  // is shown.
  void RunTask(const std::function<bool()>& queue, const std::string& lastLog, int limitMs = 60000);
  // New headers for every subscribed group, as the toolbar's command asks for them.
  void RetrieveHeaders(int limitMs = 60000);
  // Says goodbye to the server and waits for the connection to go.
  void Disconnect();

  DocId ListOf(LONG record);
  // By article number: the program's stored headers, the server's OVER lines.
  std::map<std::uint32_t, HeaderView> StoredHeaders(LONG record);
  std::map<std::uint32_t, HeaderView> ServerOverview(const std::string& group, std::uint32_t from = 1);
  // The program's stored article, the server's ARTICLE reply (unstuffed, CR LF after each line).
  std::string StoredArticle(LONG record, std::uint32_t number);
  std::string ServerArticle(const std::string& group, std::uint32_t number);
  long PositionOf(LONG record, std::uint32_t number);

  std::vector<std::string> subscribed;

 private:
  InnServer* server = nullptr;
};
