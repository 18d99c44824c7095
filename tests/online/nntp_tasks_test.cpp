// The online tasks end to end against a scripted NNTP server on 127.0.0.1 with a fixture group:
// group lists, new headers by XOVER or the XHDR passes, bodies, and servers that fail midway.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>

#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/ini_paths.h"
#include "store/abs_date.h"
#include "store/article_file.h"
#include "store/article_list.h"
#include "store/out_box.h"
#include "store/out_box_links.h"
#include "store/out_box_view.h"
#include "foundation/text_buf.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "tests/online/nntp_fixture.h"
#include "tests/online/task_out_box_links.h"
#include "platform/win/message_box_test_hook.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/uuencode.h"

namespace {

// Plays an NNTP server from a script and checks what the online tasks leave behind in the log, the
// error dialogs and the group and article databases. A test writes out the whole expected
// conversation on a ScriptedPeer first, then queues a task and pumps messages until a given log
// line appears. Steps of the script run in order, so a command that is missing, extra or out of
// place breaks the test as well as a wrong result does. The recorded errors, log lines and message
// boxes build up within a test and have to be cleared between two runs.
class NntpTasksTest : public NntpFixture {};

// Reads at most 1000 bytes and cuts the buffer down to the count that Read returns, so a longer
// body would come back shortened. A message without a body gives "(none)", which differs from a
// stored but empty one.
std::string StoredText(ArticleListView& list, long position) {
  auto body = list->OpenBody(position);
  if (!body) return "(none)";
  std::string text(1000, '\0');
  text.resize(body->Read(text.data(), static_cast<unsigned>(text.size())));
  return text;
}

TEST_F(NntpTasksTest, NewHeadersSkipAMissingGroupAndMergeTheXoverReply) {
  ScriptedPeer peer;
  Greet(peer);
  // A 211 reply carries the count, the first number, the last number and the group name: "211 3 1
  // 3 alt.test" is what makes the client ask for XOVER 1-3. The 411 for the group before it costs
  // no reconnect; the next GROUP goes out on the same connection.
  peer.Expect("GROUP alt.gone").Line("411 no such group").Expect("GROUP alt.test").Line("211 3 1 3 alt.test");
  peer.Expect("XOVER 1-3");
  Xover(peer, 1, 3);
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
  // The streamed text is evaluated only when the expectation fails, that is when the list has an
  // element 0 to read.
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors[0].reason;
  EXPECT_TRUE(Logged("Group alt.gone no longer exists."));
  EXPECT_TRUE(Logged("Retrieving 3 new headers for alt.test."));
  EXPECT_TRUE(Logged("Updating alt.test.  Please wait."));
  Quit(peer);
  std::vector<std::string> subjects = Subjects();
  // Sorted so that the comparison does not depend on the order in which the list shows the
  // messages. Capitals sort before small letters, hence "cmsg" comes last.
  std::sort(subjects.begin(), subjects.end());
  EXPECT_EQ(subjects, (std::vector<std::string>{"First post", "Re: First post", "cmsg cancel <9@test>"}));
}

// A group that fails ends neither the run nor the other groups: its error is reported alone and
// the run goes on over a new connection, since the failed reply may still be coming.
TEST_F(NntpTasksTest, AGroupThatFailsIsReportedAloneAndTheOthersAreFetched) {
  ScriptedPeer peer;
  Greet(peer);
  // After the 502 the client must hang up without a QUIT. Accept then takes its second connection,
  // which needs a greeting of its own before the next GROUP.
  peer.Expect("GROUP alt.gone").Line("502 permission denied").ExpectClosed().Accept();
  Greet(peer);
  peer.Expect("GROUP alt.test").Line("211 3 1 3 alt.test").Expect("XOVER 1-3");
  Xover(peer, 1, 3);
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
  ASSERT_TRUE(PumpMessagesUntil([&] { return Logged("Finished retrieving new headers."); })) << LogText();
  ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
  EXPECT_EQ(dialogs.errors[0].when, "Retrieving headers for alt.gone.");
  EXPECT_EQ(dialogs.errors[0].reason, "Error reported by Server: 502 permission denied.");
  Quit(peer);
  // All three articles of alt.test are there although the group before it failed.
  EXPECT_EQ(Subjects().size(), 3u);
}

TEST_F(NntpTasksTest, AnEmptyGroupGoesStraightToTheNext) {
  ScriptedPeer peer;
  Greet(peer);
  // A count of 0 in the 211 reply means there is no range to ask for, so the script has no XOVER
  // between the two GROUP commands nor before the QUIT.
  peer.Expect("GROUP alt.gone").Line("211 0 0 0 alt.gone").Expect("GROUP alt.test").Line("211 0 0 0 alt.test");
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
  EXPECT_TRUE(Logged("No new headers for alt.gone."));
  EXPECT_TRUE(Logged("No new headers for alt.test."));
  Quit(peer);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(NntpTasksTest, ARefusedXoverSwitchesToTheXhdrPasses) {
  // One row for each pass: the command, then the reply lines for articles 1 and 2. The rows stand
  // in the order in which the client sends the commands, since the script waits for them one after
  // the other. "(none)" is how a server answers for an article without that header, here a first
  // post that refers to nothing.
  const char* const passes[][4] = {
      {"XHDR SUBJECT 1-2", "1 First post", "2 Re: First post", nullptr},
      {"XHDR FROM 1-2", "1 ann@example.org (Ann)", "2 bob@example.org (Bob)", nullptr},
      {"XHDR LINES 1-2", "1 5", "2 6", nullptr},
      {"XHDR DATE 1-2", "1 Mon, 21 Dec 2026 09:00:00 GMT", "2 Mon, 21 Dec 2026 09:10:00 GMT", nullptr},
      {"XHDR MESSAGE-ID 1-2", "1 <1@test>", "2 <2@test>", nullptr},
      {"XHDR REFERENCES 1-2", "1 (none)", "2 <1@test>", nullptr},
  };
  ScriptedPeer peer;
  Greet(peer);
  peer.Expect("GROUP alt.gone").Line("411 gone").Expect("GROUP alt.test").Line("211 2 1 2 alt.test");
  // The 500 refuses the command itself, not the group, so the client stays connected and asks for
  // the same range 1-2 field by field.
  peer.Expect("XOVER 1-2").Line("500 what?");
  for (const auto& pass : passes) {
    peer.Expect(pass[0]).Line("221 header follows").Line(pass[1]).Line(pass[2]).Line(".");
  }
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors[0].reason;
  // Checked before Quit(peer), because the call goes through the slot's connection, which must
  // still exist. The flag shows that the connection remembers the refusal.
  EXPECT_TRUE(Mgr().Connection(TaskMgr::kNewsSlot)->XHdrOnly());
  Quit(peer);
  std::vector<std::string> subjects = Subjects();
  std::sort(subjects.begin(), subjects.end());
  EXPECT_EQ(subjects, (std::vector<std::string>{"First post", "Re: First post"}));
}

TEST_F(NntpTasksTest, AStopDuringTheXhdrPassesFailsCleanly) {
  ScriptedPeer peer;
  Greet(peer);
  peer.Expect("GROUP alt.gone").Line("411 gone").Expect("GROUP alt.test").Line("211 2 1 2 alt.test");
  peer.Expect("XOVER 1-2").Line("500 what?");
  peer.Expect("XHDR SUBJECT 1-2").Line("221 ok").Line("1 First post").Line("2 Re: First post").Line(".");
  // The SUBJECT pass is whole, but this one ends after one of two lines and without the closing
  // dot. At that moment both articles have a subject and only the first has an author.
  peer.Expect("XHDR FROM 1-2").Line("221 ok").Line("1 ann@example.org").Close();
  Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
  ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  // The database the interrupted merge left opens and lists what it holds.
  EXPECT_LE(Subjects().size(), 2u);
}

TEST_F(NntpTasksTest, AConnectionDroppedInsideXoverKeepsWhatCameAndTheNextRunFetchesTheRest) {
  {
    // The inner block ends the first server and its connection before the second ScriptedPeer
    // below takes over.
    ScriptedPeer peer;
    Greet(peer);
    peer.Expect("GROUP alt.gone").Line("411 gone").Expect("GROUP alt.test").Line("211 3 1 3 alt.test");
    // Two of the three overview lines arrive and the closing dot never does. The two complete
    // lines must still be merged.
    peer.Expect("XOVER 1-3").Line("224 overview follows").Line(kXover[0]).Line(kXover[1]).Close();
    Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
    ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
    EXPECT_TRUE(peer.Wait()) << peer.Failure();
  }
  EXPECT_EQ(Subjects().size(), 2u);
  // Waits until the broken connection has left its slot, so that the next run starts on a new one
  // instead of being queued behind the failure.
  PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); });
  // The first run has already left one error here, and its log lines would otherwise be taken for
  // those of the second run.
  dialogs.errors.clear();
  logLines.clear();
  ScriptedPeer peer;
  Greet(peer);
  ThirdArticleAfterTwo(peer);
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Quit(peer);
  // Two from the broken run and one from this one: nothing was lost and nothing was stored twice.
  EXPECT_EQ(Subjects().size(), 3u);
}

// A group that a queued or running header or body task works on is not deleted, or the task
// would write its files again; once the task has ended the group goes with its messages.
TEST_F(NntpTasksTest, AGroupATaskHoldsIsKeptUntilTheTaskHasEnded) {
  const std::string refusal = "Kolvi cannot delete %s while a task is working on it. Stop the task or wait until it has finished.";
  const GroupFileView view(Docs());
  GroupFile& groups = *view.GetGroupFile();
  // Expects one refused deletion: a single box with the group's name in place of %s, and both
  // groups still in the file. The answer is queued before the call, since the box opens inside
  // DeleteRecords. A failing ASSERT leaves only this lambda, not the test.
  const auto expectRefused = [&](LONG record, const std::string& name) {
    ResetMessageBoxes();
    QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(groups.DeleteRecords(SetOf({static_cast<std::uint32_t>(record)})));
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, std::string(refusal).replace(refusal.find("%s"), 2, name));
    EXPECT_EQ(groups.GetCount(), 2);
  };
  ScriptedPeer peer;
  Greet(peer);
  peer.Expect("GROUP alt.gone").Line("411 gone").Expect("GROUP alt.test").Line("211 2 1 2 alt.test");
  peer.Expect("XOVER 1-2");
  Xover(peer, 1, 2);
  // The second GROUP alt.test belongs to the body task, which uses the connection that the header
  // task has left open.
  peer.Expect("GROUP alt.test").Line("211 2 1 2 alt.test");
  peer.Expect("ARTICLE 1").Line("220 1 <1@test>").Line("Subject: First post").Line("").Line("text").Line(".");
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  peer.Start();
  UseNewsServer(peer.Port());
  // The steps that Run would take are written out here, because the refusals have to be checked
  // between queueing the task and its end. No messages are pumped before the two checks, so they
  // meet the task at its very start. Both groups are held, including alt.gone, which the server is
  // about to report as missing.
  ASSERT_TRUE(QueueHeaders());
  expectRefused(kGoneRecord, "alt.gone");
  expectRefused(kTestRecord, "alt.test");
  ASSERT_TRUE(PumpMessagesUntil([&] { return Logged("Finished retrieving new headers."); })) << LogText();
  // 4 is the number of the article database of alt.test; alt.gone has 3.
  ASSERT_EQ(ReadArticleCount(4), 2u);

  // The body task takes positions in the list, not article numbers, so the position of article 1
  // has to be looked up.
  long first = -1;
  {
    ArticleListView list(Docs(), TestList(), true);
    for (long p = 0; p < 2; ++p) {
      std::uint16_t lines = 0;
      if (list->GetNumberAndLines(p, lines) == 1) first = p;
    }
  }
  ASSERT_TRUE(Mgr().QueueRetrieveBodiesTask(TestList(), SetOf({static_cast<std::uint32_t>(first)}), false));
  expectRefused(kTestRecord, "alt.test");
  EXPECT_EQ(ReadArticleCount(4), 2u);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Logged("Finished retrieving bodies."); })) << LogText();
  Quit(peer);
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();

  // With no task left the box is the ordinary question, and Yes deletes. The group record goes and
  // its article database then counts 0 messages.
  ResetMessageBoxes();
  QueueMessageBoxAnswer(IDYES);
  EXPECT_TRUE(groups.DeleteRecords(SetOf({kTestRecord})));
  EXPECT_EQ(groups.GetCount(), 1);
  EXPECT_EQ(ReadArticleCount(4), 0u);
  ResetMessageBoxes();
}

// Unsubscribing without keeping the messages empties the group's database: not while a task
// is still to write into it. The user is told and nothing changes; once the task has ended the
// messages go with their files.
TEST_F(NntpTasksTest, UnsubscribingWithoutKeepingWaitsUntilNoTaskHoldsTheGroup) {
  // Two messages stored beforehand make both outcomes visible: the count stays 2 while the request
  // is refused, and grows to 4 when the task adds its two headers.
  WriteArticleDatabase(4, {TestArticle{}, TestArticle{}});
  const GroupFileView view(Docs());
  GroupFile& groups = *view.GetGroupFile();
  // Answers are used up in the order in which the boxes open: first the question whether to keep
  // the messages, then, if a task holds the group, the refusal. The last box shown is therefore
  // the refusal in one case and the question itself in the other.
  const auto unsubscribe = [&](bool refused) {
    ResetMessageBoxes();
    QueueMessageBoxAnswer(IDNO);  // the messages are not kept
    if (refused) QueueMessageBoxAnswer(IDOK);
    groups.SetSubscribed(SetOf({static_cast<std::uint32_t>(kTestRecord)}), false);
    ASSERT_EQ(ShownMessageBoxes().size(), refused ? 2u : 1u);
    EXPECT_EQ(ShownMessageBoxes().back().text,
              refused ? "Kolvi cannot delete the messages of alt.test while a task is working on it. Stop the task or "
                        "wait until it has finished, or keep the messages."
                      : "Keep the messages and properties for the groups you are unsubscribing?");
  };
  ScriptedPeer peer;
  Greet(peer);
  peer.Expect("GROUP alt.gone").Line("411 gone").Expect("GROUP alt.test").Line("211 2 1 2 alt.test");
  peer.Expect("XOVER 1-2");
  Xover(peer, 1, 2);
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  peer.Start();
  UseNewsServer(peer.Port());
  ASSERT_TRUE(QueueHeaders());
  // Called right after queueing, while the task still has everything to write. The checks below
  // show that a refusal leaves the subscription as well as the messages unchanged.
  unsubscribe(true);
  EXPECT_TRUE(groups.GetItem(kTestRecord).subscribed);
  EXPECT_EQ(ReadArticleCount(4), 2u);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Logged("Finished retrieving new headers."); })) << LogText();
  Quit(peer);
  EXPECT_EQ(ReadArticleCount(4), 4u);

  unsubscribe(false);
  EXPECT_FALSE(groups.GetItem(kTestRecord).subscribed);
  // The database is not just emptied: its files are gone from the disk too.
  EXPECT_FALSE(ArticleList::Exists(4));
  EXPECT_FALSE(PathExists(GetArticleDatName(4)));
  ResetMessageBoxes();
}

TEST_F(NntpTasksTest, BodiesAreStoredAndMissingOnesMarkedUnavailable) {
  {
    ScriptedPeer peer;
    Greet(peer);
    peer.Expect("GROUP alt.gone").Line("411 gone").Expect("GROUP alt.test").Line("211 3 1 3 alt.test");
    peer.Expect("XOVER 1-3");
    Xover(peer, 1, 3);
    peer.Expect("QUIT").Line("205 bye").ExpectClosed();
    Run(peer, [&] { return QueueHeaders(); }, "Finished retrieving new headers.");
    Quit(peer);
  }
  ArticleListView list(Docs(), TestList(), true);
  // The server speaks of article numbers, the list of positions. The map ties the two together, so
  // that the checks below can name an article by its number.
  std::map<std::uint32_t, long> byNumber;
  for (long p = 0; p < 3; ++p) {
    std::uint16_t lines = 0;
    byNumber[list->GetNumberAndLines(p, lines)] = p;
  }
  // The three are asked for at once, the replies come in that order, and the one the server has
  // no number for is asked again by its id after them.
  ScriptedPeer peer;
  Greet(peer);
  peer.Expect("GROUP alt.test").Line("211 3 1 3 alt.test");
  // The script reads all three commands before it answers the first. A client that waited for each
  // reply before sending the next command would get no further than ARTICLE 1.
  peer.Expect("ARTICLE 1").Expect("ARTICLE 2").Expect("ARTICLE 3");
  // A line that starts with a dot travels with a second dot in front, so that it is not taken for
  // the end of the article. "..dotted" must be stored as ".dotted".
  peer.Line("220 1 <1@test>").Line("Subject: First post").Line("").Line("..dotted").Line(".");
  peer.Line("423 no such number");
  peer.Line("220 3 <3@test>").Line("Subject: cancel").Line("").Line("gone").Line(".");
  // The number failed with 423, so the client tries the message id from the headers. The 430
  // settles it: the article stays without a body, and no error is reported to the user.
  peer.Expect("ARTICLE <2@test>").Line("430 no such article");
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  SetN positions;
  for (const auto& [number, position] : byNumber) positions.Set(position);
  Run(peer, [&] { return Mgr().QueueRetrieveBodiesTask(TestList(), positions, false); }, "Finished retrieving bodies.");
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_TRUE(Logged("Retrieving alt.test body 2 of 3."));
  Quit(peer);
  EXPECT_TRUE(list->IsBodyComplete(byNumber[1]));
  EXPECT_FALSE(list->IsBodyComplete(byNumber[2]));
  EXPECT_TRUE(list->IsBodyComplete(byNumber[3]));
  EXPECT_EQ(StoredText(list, byNumber[1]), "Subject: First post\r\n\r\n.dotted\r\n");
  EXPECT_EQ(StoredText(list, byNumber[3]), "Subject: cancel\r\n\r\ngone\r\n");
}

// Five marked articles asked for at once; the server sends two and breaks off inside the third.
// The two are stored, the other three keep their marks, later bodies are asked for one at a time
// and the next Get Marked Message Bodies fetches the rest.
TEST_F(NntpTasksTest, AConnectionDroppedInsideABatchOfBodiesKeepsTheMarksOfThoseNotReceived) {
  WriteArticleDatabase(4, std::vector<TestArticle>(5));  // numbers 100 to 104, no bodies
  // Builds a whole reply with its line ends, from the 220 line to the closing dot, because Send
  // gets raw text where Line gets one line at a time. Several replies can thus be joined into a
  // single piece of data.
  const auto article = [](int number) {
    return FormatString("220 %d <%d@test>\r\nSubject: %d\r\n\r\nbody\r\n.\r\n", number, number, number);
  };
  {
    ScriptedPeer peer;
    Greet(peer);
    peer.Expect("GROUP alt.test").Line("211 5 100 104 alt.test");
    // Reads on until the last of the five requests has come, then sends two complete replies and
    // the beginning of a third, which stops inside its headers.
    peer.ExpectUntil("ARTICLE 104").Send(article(100) + article(101) + "220 102 <102@test>\r\nSubject: 102\r\n");
    peer.Close();
    ArticleListView list(Docs(), TestList(), true);
    list->MarkForRetrieval(SetOf({0, 1, 2, 3, 4}), true);
    Run(peer, [&] { list->RetrieveMarked(); return true; }, "Finished retrieving bodies.");
    ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
    EXPECT_TRUE(peer.Wait()) << peer.Failure();
    // The second half needs a new connection, so the old one has to be gone from its slot first.
    PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kNewsSlot); });
    const SetN marked = list->File().MarkedForBodies().GetSet();
    // Position p holds article 100 + p. Positions 0 and 1 have arrived and lost their marks; 2,
    // the one cut off, and 3 and 4, never answered, have no body and keep theirs.
    for (std::uint32_t p = 0; p < 5; ++p) {
      SCOPED_TRACE(p);
      EXPECT_EQ(list->IsBodyComplete(p), p < 2);
      EXPECT_EQ(marked.Test(p), p >= 2);
    }
    EXPECT_EQ(StoredText(list, 1), "Subject: 101\r\n\r\nbody\r\n");
  }
  // The drop in the middle of a batch turned batching off for the manager, not just for the
  // connection that was lost. That is why the script below alternates between one request and one
  // reply.
  EXPECT_FALSE(Mgr().MayPipeline());
  dialogs.errors.clear();
  ScriptedPeer peer;
  Greet(peer);
  peer.Expect("GROUP alt.test").Line("211 5 100 104 alt.test");
  // Only 102 to 104 are asked for. The two bodies already stored are no longer marked and are not
  // fetched again.
  for (int number = 102; number <= 104; ++number) peer.Expect(FormatString("ARTICLE %d", number)).Send(article(number));
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  ArticleListView list(Docs(), TestList(), true);
  Run(peer, [&] { list->RetrieveMarked(); return true; }, "Finished retrieving bodies.");
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Quit(peer);
  for (std::uint32_t p = 0; p < 5; ++p) EXPECT_TRUE(list->IsBodyComplete(p)) << p;
  EXPECT_TRUE(list->File().MarkedForBodies().GetSet().IsEmpty());
  EXPECT_EQ(StoredText(list, 4), "Subject: 104\r\n\r\nbody\r\n");
}

// A reply for another article than the one asked means the server is out of step: nothing of
// it is stored under the wrong article.
TEST_F(NntpTasksTest, AReplyForAnotherArticleEndsTheBatchAndStoresNothingOfIt) {
  WriteArticleDatabase(4, std::vector<TestArticle>(2));
  ScriptedPeer peer;
  Greet(peer);
  peer.Expect("GROUP alt.test").Line("211 2 100 101 alt.test");
  // Both requests are out when the reply for 101 arrives in the place of the one for 100. Replies
  // belong to requests by their order, so it may not be accepted early for the second request.
  peer.Expect("ARTICLE 100").Expect("ARTICLE 101").Line("220 101 <101@test>").Line("Subject: 101").Line(".");
  // No QUIT is expected: after a reply that does not fit, the client simply closes the connection.
  peer.ExpectClosed();
  Run(peer, [&] { return Mgr().QueueRetrieveBodiesTask(TestList(), SetOf({0, 1}), false); }, "Finished retrieving bodies.");
  ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
  // The error quotes the server's own line, so that the user can see which reply was out of place.
  EXPECT_NE(dialogs.errors[0].reason.find("220 101"), std::string::npos) << dialogs.errors[0].reason;
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  ArticleListView list(Docs(), TestList(), true);
  EXPECT_FALSE(list->IsBodyComplete(0));
  EXPECT_FALSE(list->IsBodyComplete(1));
}

TEST_F(NntpTasksTest, ABodyLineOverAMebibyteIsStoredWhole) {
  WriteArticleDatabase(4, std::vector<TestArticle>(1));  // number 100, no body
  // 1,200,000 characters without a line end, more than the 1,048,576 bytes of a mebibyte. The text
  // is then read back here and not with StoredText, which stops at 1000 bytes.
  const std::string longLine(1200000, 'L');
  ScriptedPeer peer;
  Greet(peer);
  peer.Expect("GROUP alt.test").Line("211 1 100 100 alt.test");
  // The 220 line carries the number but no message id, and the reply is still accepted.
  peer.Expect("ARTICLE 100").Line("220 100").Send("Subject: long\r\n\r\n" + longLine + "\r\nend\r\n.\r\n");
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  SetN positions;
  positions.Set(0);
  Run(peer, [&] { return Mgr().QueueRetrieveBodiesTask(TestList(), positions, false); }, "Finished retrieving bodies.");
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Quit(peer);
  ArticleListView list(Docs(), TestList(), true);
  ASSERT_TRUE(list->IsBodyComplete(0));
  auto body = list->OpenBody(0);
  ASSERT_TRUE(body);
  // The whole body is the long line plus 24 bytes: 17 for the header with its blank line and 7 for
  // the line end and "end". Room for 100 more means that surplus bytes would show up in the
  // comparison instead of being cut off.
  std::string text(longLine.size() + 100, '\0');
  text.resize(body->Read(text.data(), static_cast<unsigned>(text.size())));
  EXPECT_EQ(text, "Subject: long\r\n\r\n" + longLine + "\r\nend\r\n");
}

// With a saved time and no force, the client asks only for groups created since then, and the time
// becomes "261221 103005" in the command. With force it asks for the full LIST although a time is
// saved. Both replies name alt.test, which is already in the group file, so only alt.new counts as
// new.
TEST_F(NntpTasksTest, TheGroupListIsCompleteFirstAndThenTheNewGroupsSinceItsRequest) {
  AbsDate listed;
  listed.SetGmtSeconds(1797849005);  // 21 December 2026 10:30:05 GMT
  SetStringParam(Setting::GroupsLastUpdate, listed.FormatFull().c_str());
  struct Case {
    bool force;
    const char* command;
  } cases[] = {{false, "NEWGROUPS 261221 103005 GMT"}, {true, "LIST"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    logLines.clear();
    ScriptedPeer peer;
    Greet(peer);
    peer.Expect(c.command).Line("231 list follows").Line("alt.new 5 1 y").Line("alt.test 3 1 y").Line(".");
    peer.Expect("QUIT").Line("205 bye").ExpectClosed();
    Run(peer, [&] { return Mgr().QueueNewGroupsTask(c.force, 0); }, "New groups: 1");
    EXPECT_TRUE(dialogs.errors.empty()) << LogText();
    Quit(peer);
    EXPECT_GE(GroupFileView(Docs()).GetGroupFile()->FindGroup("alt.new", false), 0);
    // Puts the time and the group file back for the second case. With alt.new still in the file,
    // the LIST reply would hold no new group, and the expected "New groups: 1" would not be
    // logged.
    SetStringParam(Setting::GroupsLastUpdate, listed.FormatFull().c_str());
    WriteGroupFiles({{"alt.gone", kGroupSubscribed, 3}, {"alt.test", kGroupSubscribed, 4}});
  }
}

TEST_F(NntpTasksTest, APostSendsTheOutboxArticleAndMarksItSent) {
  Docs().RegisterDocType(new OutBoxIndexEntry);
  TaskOutBoxLinks links(Mgr());
  // The outbox gets a pointer to a local object, so it is set back to nullptr below before the
  // object goes out of scope.
  SetOutBoxLinks(&links);
  ScriptedPeer peer;
  Greet(peer);
  // The article has no fixed number of lines here, so the script reads up to the line with a
  // single dot before it confirms the posting.
  peer.Expect("POST").Line("340 send article").ExpectUntil(".").Line("240 article posted");
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  peer.Start();
  UseNewsServer(peer.Port());
  OutBoxView outbox(Docs());
  MsgFields fields;
  fields.Set(kFieldFrom, "Me <me@example.net>");
  fields.Set(kFieldNewsgroups, "alt.test");
  fields.Set(kFieldSubject, "Hello");
  TextBuf text;
  const std::string body = "a line\r\n.starts with a dot\r\n";
  text.Append(body.data(), static_cast<unsigned>(body.size()));
  // Nothing else in the test queues a task: storing a message with kOutBoxSendNow is what starts
  // the posting, through the links set above. The server must therefore be running and set as the
  // news server before this line.
  outbox.GetOutBox()->StoreMessage(false, false, kOutBoxSendNow, 0, 0, fields, text);
  // Also stops waiting when an error is reported, so that a failure shows at once with its text
  // instead of after a timeout.
  ASSERT_TRUE(PumpMessagesUntil([&] { return Logged("Finished posting usenet message.") || !dialogs.errors.empty(); }))
      << LogText();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_TRUE(Logged("Posting usenet message \"Hello.\""));
  Quit(peer);
  SetOutBoxLinks(nullptr);
  const std::string sent = peer.Transcript();
  EXPECT_NE(sent.find("Subject: Hello\r\n"), std::string::npos) << sent;
  // On the wire the leading dot is doubled, although the stored text has only one. Without that, a
  // line with a lone dot would end the article early.
  EXPECT_NE(sent.find("\r\n..starts with a dot\r\n"), std::string::npos) << sent;
  OutBoxRec record;
  ASSERT_TRUE(outbox.GetOutBox()->ReadRecord(0, record));
  EXPECT_EQ(record.GetState(), kOutBoxSent);
}


// Attachments: the parts of each file in order, from stored bodies on the slot that never
// connects, or from the server; the files go into the group's attachment directory (here none is
// set: the folder "attachments" of the home directory, made by the first file).
class RetrieveFilesTest : public NntpTasksTest {
 protected:
  struct Folder {
    std::string Path() const { return HomePath("attachments/"); }
    std::string File(const std::string& name) const { return Path() + name; }
  };

  // The body of one part: its head, the begin line in the first, the data, the end line in the last.
  static std::string Part(const std::string& subject, const std::string& name, const std::vector<std::string>& lines,
                          bool first, bool last) {
    // The header is part of the stored body, as in a message from a server, so the decoder has to
    // skip it to find the begin line.
    std::string text = "Subject: " + subject + "\r\n\r\n";
    if (first) text += "begin 644 " + name + "\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    // The backquote is a data line of length zero, which uuencode puts before "end" to close the
    // data.
    if (last) text += "`\r\nend\r\n";
    return text;
  }
  // A file that cannot be opened gives an empty string, so comparing with a text that is not empty
  // also proves that the file exists. Binary mode keeps its bytes as they are.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const { return ::access(dir.File(name).c_str(), F_OK) == 0; }
  // Runs the connections' idle work as the application's idle processing would.
  bool PumpWithIdle(const std::function<bool()>& done) {
    // Idle work runs before the condition is tested in each round. A task that reads stored bodies
    // has no socket whose messages would move it forward, so plain pumping is not enough.
    return PumpMessagesUntil([&] {
      Mgr().IdleAction();
      return done();
    });
  }

  Folder dir;
  // 160 bytes make four uuencoded lines of 45, 45, 45 and 25 bytes, which the tests split over two
  // parts as a[0], a[1] and a[2], a[3]. The 15 bytes of the other text fit in one line.
  const std::string first = std::string(100, 'a') + std::string(60, 'b');
  const std::string second = "the second file";
};

TEST_F(RetrieveFilesTest, StoredPartsAreDecodedWithoutAConnection) {
  const std::vector<std::string> a = UuEncodeLines(first), b = UuEncodeLines(second);
  std::vector<TestArticle> articles(4);
  articles[0].body = Part("one (1/2)", "one.bin", {a[0], a[1]}, true, false);
  articles[1].body = Part("one (2/2)", "", {a[2], a[3]}, false, true);
  // The name in the begin line comes from the sender and contains a path. Only "two.txt" may be
  // used, so the file ends up in the attachment folder and not in the one above it.
  articles[2].body = Part("two (1/2)", "../two.txt", {b[0]}, true, false);
  // A last part without data: it only brings the end line, and the file has to be completed by it
  // all the same.
  articles[3].body = Part("two (2/2)", "", {}, false, true);
  WriteArticleDatabase(4, articles);
  // An entry is a list position combined with flags for the first and the last part. The flags
  // alone show where one file stops and the next begins: here 0 to 1 and 2 to 3.
  RetrieveFilesInfo info{{0 | RetrieveFilesInfo::kFirstPart, 1 | RetrieveFilesInfo::kLastPart,
                          2 | RetrieveFilesInfo::kFirstPart, 3 | RetrieveFilesInfo::kLastPart}};
  ASSERT_TRUE(Mgr().QueueRetrieveFilesTask(TestList(), false, false, info));
  ASSERT_TRUE(PumpWithIdle([&] { return Logged("Finished saving files."); })) << LogText();
  EXPECT_TRUE(Logged("Saving alt.test file 1 of 2 (section 1 of 2)."));
  EXPECT_TRUE(Logged("Saving alt.test file 2 of 2 (section 2 of 2)."));
  EXPECT_EQ(Read(dir.File("one.bin")), first);
  EXPECT_EQ(Read(dir.File("two.txt")), second);
  // The bodies were all stored, so no news connection was opened at any time up to here.
  EXPECT_EQ(Mgr().Connection(TaskMgr::kNewsSlot), nullptr);
  EXPECT_TRUE(dialogs.errors.empty());
  ArticleListView list(Docs(), TestList(), true);
  EXPECT_EQ(list->GetAttachmentFile(1), dir.File("one.bin"));
  EXPECT_EQ(list->GetAttachmentFile(3), dir.File("two.txt"));
}

TEST_F(RetrieveFilesTest, AMissingPartDeletesItsFileAndTheNextFileIsStillSaved) {
  const std::vector<std::string> a = UuEncodeLines(first), b = UuEncodeLines(second);
  WriteArticleDatabase(4, std::vector<TestArticle>(4));  // numbers 100 to 103, no bodies
  ScriptedPeer peer;
  Greet(peer);
  peer.Expect("GROUP alt.test").Line("211 4 100 103 alt.test");
  peer.Expect("ARTICLE 100").Line("220 100").Send(Part("one (1/3)", "one.bin", {a[0], a[1]}, true, false) + ".\r\n");
  // With part 2 of 3 missing the file cannot be completed, so part 3, article 102, is not asked
  // for at all. The next command is for 103, the following file.
  peer.Expect("ARTICLE 101").Line("430 no such article");
  peer.Expect("ARTICLE 103").Line("220 103").Send(Part("two", "two.txt", b, true, true) + ".\r\n");
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  // Position 1 has no flag because it is a middle part; position 3 has both, being a file in one
  // part.
  RetrieveFilesInfo info{{0 | RetrieveFilesInfo::kFirstPart, 1, 2 | RetrieveFilesInfo::kLastPart,
                          3 | RetrieveFilesInfo::kFirstPart | RetrieveFilesInfo::kLastPart}};
  Run(peer, [&] { return Mgr().QueueRetrieveFilesTask(TestList(), true, false, info); }, "Finished saving files.");
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  // A missing part is written to the log and not shown as an error. The quoted subject is the one
  // in the article list, not the "one (1/3)" in the body received.
  EXPECT_TRUE(Logged("The file in \"Subject\" is incomplete and was not saved.")) << LogText();
  Quit(peer);
  // Part 1 had already been decoded, so this checks that the unfinished file was removed. The
  // article also keeps no file name, as the last check shows.
  EXPECT_FALSE(Exists("one.bin"));
  EXPECT_EQ(Read(dir.File("two.txt")), second);
  ArticleListView list(Docs(), TestList(), true);
  EXPECT_EQ(list->GetAttachmentFile(3), dir.File("two.txt"));
  EXPECT_EQ(list->GetAttachmentFile(0), "");
}

TEST_F(RetrieveFilesTest, AFileWaitingForItsTurnFollowsARenumberingOfTheList) {
  const std::vector<std::string> a = UuEncodeLines(first);
  std::vector<TestArticle> articles(3);
  articles[0].subject = "unrelated";
  articles[0].body = "Subject: unrelated\r\n\r\ntext\r\n";
  articles[1].subject = "one (1/2)";
  articles[1].body = Part("one (1/2)", "one.bin", {a[0], a[1]}, true, false);
  articles[2].subject = "one (2/2)";
  articles[2].body = Part("one (2/2)", "", {a[2], a[3]}, false, true);
  WriteArticleDatabase(4, articles);
  // Turns off the question before deleting, so that no message box gets in the way of
  // DeleteArticles.
  SetIntParam(Setting::ConfirmDeleteArticle, 0);
  // Queued as positions 1 and 2. After the deletion the parts are at 0 and 1; a task that kept the
  // old numbers would take "one (2/2)" for the first part and then look past the end of the list.
  RetrieveFilesInfo info{{1 | RetrieveFilesInfo::kFirstPart, 2 | RetrieveFilesInfo::kLastPart}};
  ASSERT_TRUE(Mgr().QueueRetrieveFilesTask(TestList(), false, false, info));
  {
    // The first article goes before the task reads a part: both parts move down one place.
    ArticleListView list(Docs(), TestList(), true);
    list->DeleteArticles(SetN(0, 1));
    ASSERT_EQ(list->GetCount(), 2u);
  }
  ASSERT_TRUE(PumpWithIdle([&] { return Logged("Finished saving files."); })) << LogText();
  EXPECT_EQ(Read(dir.File("one.bin")), first);
  ArticleListView list(Docs(), TestList(), true);
  // Both parts name the saved file, under their new positions.
  EXPECT_EQ(list->GetAttachmentFile(0), dir.File("one.bin"));
  EXPECT_EQ(list->GetAttachmentFile(1), dir.File("one.bin"));
}

}  // namespace
