/*
 * Plays one retrieval of new headers between the real task manager and a peer that answers from
 * the fake group, then reads back the article numbers stored.
 */
#include "tests/online/fake_group_fixture.h"

#include <algorithm>

#include "store/article_list.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"

void FakeGroupFixture::GetNewHeaders(bool cutOff) {
  // Errors and log lines of an earlier round are dropped, so that this round's checks do not find
  // them.
  dialogs.errors.clear();
  logLines.clear();
  ScriptedPeer peer;
  peer.Line("200 news").Serve([this](const std::string& line, std::string& answer) { return group.Answer(line, answer); });
  if (cutOff)
    peer.Close();
  else
    peer.ExpectClosed();
  Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
  // A cut-off list has already ended the connection, so only a whole round says QUIT.
  if (!cutOff) Quit(peer);
  EXPECT_TRUE(peer.Wait()) << peer.Failure() << LogText();
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); })) << LogText();
  commands = peer.Transcript();
}

std::vector<std::uint32_t> FakeGroupFixture::Stored() {
  ArticleListView list(Docs(), TestList(), true);
  std::vector<std::uint32_t> numbers;
  for (long p = 0; p < static_cast<long>(list->GetCount()); ++p) {
    std::uint16_t lines = 0;
    numbers.push_back(list->GetNumberAndLines(p, lines));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::vector<std::uint32_t> FakeGroupFixture::Range(std::uint32_t from, std::uint32_t to) {
  std::vector<std::uint32_t> numbers;
  for (std::uint32_t n = from; n <= to; ++n) numbers.push_back(n);
  return numbers;
}
