/*
 * Plays the server's side of a news session and reads back what the client stored. The constructor
 * registers the document types, writes the two groups and points the store's callbacks at this
 * fixture's task manager. A test scripts the replies on the peer, lets Run start it and queue the
 * task, and ends with Quit, for which the test itself must have scripted the QUIT exchange.
 */
#include "tests/online/nntp_fixture.h"

#include "online/nntp_dialogue.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/store_neighbours.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"

const char* const kXover[3] = {
    "1\tFirst post\tann@example.org (Ann)\tMon, 21 Dec 2026 09:00:00 GMT\t<1@test>\t\t400\t5",
    "2\tRe: First post\tbob@example.org (Bob)\tMon, 21 Dec 2026 09:10:00 GMT\t<2@test>\t<1@test>\t420\t6",
    "3\tcmsg cancel <9@test>\tann@example.org (Ann)\tMon, 21 Dec 2026 09:20:00 GMT\t<3@test>\t\t300\t3",
};

NntpFixture::NntpFixture() {
  // The fixture's test dialogue borrows a state of the group list; it comes back afterwards.
  NntpDialogue::Register();
  Docs().RegisterDocType(new CabinetIndexEntry);
  Docs().RegisterDocType(new GroupFileIndexEntry);
  Docs().RegisterDocType(new ArticleListIndexEntry);
  WriteGroupFiles({{"alt.gone", kGroupSubscribed, 3}, {"alt.test", kGroupSubscribed, 4}});
  GetStoreNeighbours().queueRetrieveBodiesTask = [this](const DocId& list, const SetN& positions, bool priority) {
    return Mgr().QueueRetrieveBodiesTask(list, positions, priority);
  };
  GetStoreNeighbours().isArticleListInUse = [this](const DocId& list) { return Mgr().IsArticleListInUse(list); };
}

// The callbacks capture this fixture's address, so they must not outlive it.
NntpFixture::~NntpFixture() { ResetStoreNeighbours(); }

void NntpFixture::Greet(ScriptedPeer& peer) { peer.Line("200 news").Expect("MODE READER").Line("200 ok"); }

// Article numbers count from 1 and the array from 0, so 3 to 3 sends only kXover[2]. Both bounds
// must lie within 1 to 3.
void NntpFixture::Xover(ScriptedPeer& peer, int from, int to) {
  peer.Line("224 overview follows");
  for (int i = from; i <= to; ++i) peer.Line(kXover[i - 1]);
  peer.Line(".");
}

void NntpFixture::ThirdArticleAfterTwo(ScriptedPeer& peer) {
  peer.Expect("GROUP alt.gone").Line("411 gone").Expect("GROUP alt.test").Line("211 3 1 3 alt.test");
  // With 1 and 2 stored and 3 the server's highest, only 3 is asked for; any other range would not
  // fit the script.
  peer.Expect("XOVER 3-3");
  Xover(peer, 3, 3);
  peer.Expect("LISTGROUP alt.test 1-2").Line("211 3 1 3 alt.test").Line("1").Line("2").Line(".");
}

void NntpFixture::Run(ScriptedPeer& peer, const std::function<bool()>& queue, const std::string& lastLog) {
  peer.Start();
  UseNewsServer(peer.Port());
  ASSERT_TRUE(queue());
  // An error ends the wait too, so callers check dialogs.errors themselves. A matching line from
  // an earlier run would end it at once, so logLines must be cleared before a second wait for the
  // same text.
  ASSERT_TRUE(PumpMessagesUntil([&] { return Logged(lastLog) || !dialogs.errors.empty(); })) << LogText();
}

void NntpFixture::Quit(ScriptedPeer& peer) {
  Mgr().DisconnectAll(false, false);
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); })) << LogText();
  EXPECT_TRUE(peer.Wait()) << peer.Failure() << LogText();
}

bool NntpFixture::QueueHeaders(int mode) {
  SetN records;
  records.Set(kGoneRecord);
  records.Set(kTestRecord);
  return Mgr().QueueNewArticlesTask(mode, records);
}

DocId NntpFixture::TestList() { return GroupFileView(Docs()).GetArticleListDocId(kTestRecord); }

std::vector<std::string> NntpFixture::Subjects() {
  ArticleListView list(Docs(), TestList(), true);
  std::vector<std::string> subjects;
  for (std::uint32_t p = 0; p < list->GetCount(); ++p) subjects.push_back(list->GetItem(p, p + 1).subject);
  return subjects;
}
