// The news connection against a scripted NNTP server on 127.0.0.1, for the tests of the news
// tasks: a group list of a group the server no longer has (record 0) and the fixture group
// alt.test (record 1), the session's opening and goodbye, and the fixture group's subjects.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/docmgr/doc_id.h"
#include "tests/online/task_mgr_fixture.h"
#include "tests/support/scripted_peer.h"

constexpr LONG kGoneRecord = 0;
constexpr LONG kTestRecord = 1;

// Three overview lines: a thread of two, and a cancel of a third article.
extern const char* const kXover[3];

class NntpFixture : public ::testing::Test, public TaskMgrFixture {
 protected:
  NntpFixture();
  ~NntpFixture() override;

  // The session opening.
  static void Greet(ScriptedPeer& peer);
  // "224" and the overview lines from .. to of kXover, then the end line.
  static void Xover(ScriptedPeer& peer, int from, int to);
  // Both groups asked for again with articles 1 and 2 stored: article 3 comes, and the list of
  // the stored range says the server still has 1 and 2.
  static void ThirdArticleAfterTwo(ScriptedPeer& peer);
  // Starts the peer, queues the task and pumps until the log shows lastLog or an error came.
  void Run(ScriptedPeer& peer, const std::function<bool()>& queue, const std::string& lastLog);
  // The goodbye, and the end of the peer's script.
  void Quit(ScriptedPeer& peer);
  // New headers for both groups.
  bool QueueHeaders(int mode = 0);
  DocId TestList();
  std::vector<std::string> Subjects();
};
