// Mail from the outbox through the SMTP dialogue to a scripted server on 127.0.0.1: HELO once
// per connection, one RCPT per recipient, a refused recipient failing its mail, HELO again after
// a reconnect (also when the stop question stays open past the idle time), and the outcomes
// recorded in the outbox.
#include "online/smtp_dialogue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "foundation/xerror.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/out_box.h"
#include "store/out_box_links.h"
#include "store/out_box_view.h"
#include "tests/online/task_mgr_fixture.h"
#include "tests/support/expected_helo.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_peer.h"

namespace {

// Stands in for the send-mail task of the online task kinds: it holds one outbox message, builds
// its parts through the outbox and reports the outcome back.
class OutBoxMailTask : public Task, public SmtpTaskLink {
 public:
  // The view is bound to one outbox message by its id and index; outcomes are reported through it.
  OutBoxMailTask(DocMgr& docs, DWORD outboxId, LONG index) : Task(kSendMail, true), view(docs, outboxId, index) {}
  ~OutBoxMailTask() override {
    // While no outcome has been reported, destroying the task marks the message as not attempted,
    // so it does not stay taken.
    if (busy) view.MarkSent(OutBox::kNotAttempted, true);
  }

  bool Begin(TaskMgrX&) override { return Prepare(); }
  bool NextMessage() override {
    // The part number is changed by the call that builds the message; once it is negative no part
    // is left and the mail is marked as sent.
    if (part >= 0 && Prepare()) return true;
    busy = false;
    view.MarkSent(OutBox::kSent, true);
    return false;
  }
  std::deque<std::string>& RecipientList() override { return list; }
  std::istream& PreparedMessage() override { return prepared; }
  void Abort() override {
    // Clearing the flag first makes this the one outcome reported; the destructor then adds
    // nothing.
    busy = false;
    view.MarkSent(OutBox::kFailed, true);
  }

 private:
  bool Prepare() {
    // The dialogue takes its recipients from this list, so those of an earlier part must not
    // remain.
    list.clear();
    std::ostringstream out;
    std::string subject;
    if (!view.BuildTransmitMessage(out, &list, part, subject)) return false;
    prepared.str(out.str());
    return true;
  }

  MsgView view;
  bool busy = true;
  std::int32_t part = 0;
  std::deque<std::string> list;
  std::stringstream prepared;
};

// Connects the outbox to the task manager for these tests: the server checks pass, mail is queued
// on the mail slot, and posting articles is turned down.
class MailLinks : public OutBoxLinks {
 public:
  MailLinks(TaskMgr& mgr, DocMgr& docs) : mgr(mgr), docs(docs) {}
  bool CheckMailServerSet() override { return true; }
  bool CheckNewsServerSet() override { return true; }
  bool QueueSendMailTask(LONG index) override {
    OutBoxRec record;
    // The record supplies the id of the message's document; without a readable record no task is
    // queued.
    if (!outBox->ReadRecord(index, record)) return false;
    return mgr.QueueOnSlot(TaskMgr::kMailSlot, std::make_unique<OutBoxMailTask>(docs, record.head, index));
  }
  bool QueuePostArticleTask(LONG) override { return false; }
  bool IsMsgWinOpen(DWORD) override { return false; }
  void OpenMsgWin(DWORD, LONG, bool, Ptr<MsgFields>, Ptr<TextBuf>) override {}

  // Set by the fixture after construction, because the outbox comes from a view that is created
  // later than this object.
  OutBox* outBox = nullptr;

 private:
  TaskMgr& mgr;
  DocMgr& docs;
};

class SmtpDialogueTest : public ::testing::Test, public TaskMgrFixture {
 protected:
  SmtpDialogueTest() : links(Mgr(), docs) {
    // The document types are registered before the view is made, as the view opens its outbox
    // through this manager.
    docs.RegisterDocType(new OutBoxIndexEntry);
    docs.RegisterDocType(new GroupFileIndexEntry);
    docs.RegisterDocType(new CabinetIndexEntry);
    docs.RegisterDocType(new ArticleListIndexEntry);
    view = std::make_unique<OutBoxView>(docs);
    links.outBox = view->GetOutBox();
    SetOutBoxLinks(&links);
    SetIntParam(Setting::OnlineUseGetHostName, 1);
    // With this answer to the stop question the queue carries on after a failed mail, which the
    // refusal test depends on.
    dialogs.errorAnswer = IDCANCEL;
  }
  ~SmtpDialogueTest() override {
    // The connections go first and messages are pumped until the session has ended; the links are
    // removed last, so tasks that are still finishing have them. The members are destroyed after
    // this body has run.
    Mgr().DisconnectAll(false, false);
    PumpMessagesUntil([&] { return !Mgr().Session(); }, 2000);
    SetOutBoxLinks(nullptr);
  }
  OutBox& Box() { return *view->GetOutBox(); }
  void UseMailServer(WORD port) {
    SetStringParam(Setting::ServersMailServer, "127.0.0.1");
    // The cast keeps the 16 bits of the port: 40000 goes in as -25536.
    SetIntParam(Setting::ServersSMTPPort, static_cast<std::int16_t>(port));
  }
  void StoreMail(const std::string& to, const std::string& subject) {
    MsgFields fields;
    fields.Set(kFieldFrom, "Me <me@example.net>");
    fields.Set(kFieldTo, to);
    fields.Set(kFieldSubject, subject);
    TextBuf text;
    text.Clear();
    // The text is 14 bytes: 11 for the first line and 3 for a line with a single dot, which would
    // end the mail early if sent as it is.
    text.Append("Body line\r\n.\r\n", 14);
    Box().StoreMessage(true, false, kOutBoxSendLater, 0, 0, fields, text);
  }
  int State(LONG i) {
    OutBoxRec record;
    // -1 stands for a record that cannot be read, so a wait for a given state simply goes on.
    return Box().ReadRecord(i, record) ? record.GetState() : -1;
  }
  bool Failed(LONG i) {
    OutBoxRec record;
    return Box().ReadRecord(i, record) && record.Has(kOutBoxFailed);
  }
  // One accepted mail to the recipients, after HELO when asked.
  static void AcceptMail(ScriptedPeer& peer, std::initializer_list<const char*> recipients) {
    peer.Expect("MAIL From: <me@example.net>").Line("250 sender ok");
    for (const char* to : recipients) peer.Expect(std::string("RCPT To: ") + to).Line("250 recipient ok");
    // The mail text is read up to the line with the single dot before the final reply is given.
    peer.Expect("DATA").Line("354 go ahead").ExpectUntil(".").Line("250 queued");
  }
  void Quit(ScriptedPeer& peer) {
    Mgr().DisconnectAll(false, false);
    // The connection has to be gone before the peer is asked for its result, because QUIT and the
    // close are part of its script.
    EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kMailSlot); }));
    EXPECT_TRUE(peer.Wait()) << peer.Failure();
  }

  // The order matters: the links and the view use this manager, so it is created before them and
  // destroyed after them.
  DocMgr docs;
  MailLinks links;
  std::unique_ptr<OutBoxView> view;
};

TEST_F(SmtpDialogueTest, TwoMailsOnOneConnectionGreetOnce) {
  StoreMail("Ann <ann@example.org>", "first");
  StoreMail("bob@example.org, Cy <cy@example.org>", "second");
  ScriptedPeer peer;
  // The hyphen after 220 marks a reply that continues; HELO may follow only after the line without
  // it.
  peer.Line("220-mail ready").Line("220 really").Expect(ExpectedHelo()).Line("250 hello");
  AcceptMail(peer, {"<ann@example.org>"});
  AcceptMail(peer, {"<bob@example.org>", "<cy@example.org>"});
  peer.Expect("QUIT").Line("221 bye").ExpectClosed();
  peer.Start();
  UseMailServer(peer.Port());
  ASSERT_EQ(Box().SendQueuedMessages(), 2);
  ASSERT_TRUE(PumpMessagesUntil([&] { return State(0) == kOutBoxSent && State(1) == kOutBoxSent; }))
      << LogText() << peer.Failure();
  EXPECT_TRUE(Logged("Finished sending email message."));
  Quit(peer);
  const std::string transcript = peer.Transcript();
  EXPECT_NE(transcript.find("\r\nSubject: first\r\n"), std::string::npos);
  // The single dot of the body arrives doubled, and the real end mark follows after a blank line.
  EXPECT_NE(transcript.find("\r\n\r\nBody line\r\n..\r\n\r\n.\r\n"), std::string::npos);
  // The first and the last HELO are at the same place, so there was just one for both mails.
  EXPECT_EQ(transcript.find("HELO"), transcript.rfind("HELO"));
  EXPECT_TRUE(dialogs.errors.empty());
}

// The stop question stays open for as long as the user takes to answer No: a moment, or longer
// than the mail connection's idle time, which passes meanwhile.
class SmtpRefusalTest : public SmtpDialogueTest, public ::testing::WithParamInterface<DWORD> {};

TEST_P(SmtpRefusalTest, ARefusedRecipientFailsTheMailAndTheNextOneGreetsAgain) {
  StoreMail("a@example.org, b@example.org, c@example.org", "refused");
  StoreMail("d@example.org", "after");
  ScriptedPeer peer;
  peer.Line("220 ready").Expect(ExpectedHelo()).Line("250 hello");
  peer.Expect("MAIL From: <me@example.net>").Line("250 ok");
  peer.Expect("RCPT To: <a@example.org>").Line("250 ok");
  peer.Expect("RCPT To: <b@example.org>").Line("550 no such user");
  // After the 550 the client closes without QUIT; the peer then accepts a second connection, on
  // which the greeting starts anew.
  peer.ExpectClosed().Accept();
  peer.Line("220 ready again").Expect(ExpectedHelo()).Line("250 hello");
  AcceptMail(peer, {"<d@example.org>"});
  peer.Expect("QUIT").Line("221 bye").ExpectClosed();
  peer.Start();
  UseMailServer(peer.Port());
  // Runs while the error is on the screen: the clock moves on and the mail slot gets its tick, so
  // with 6000 ms the idle time passes during the question.
  dialogs.whileErrorShown = [&] {
    AdvanceClock(GetParam());
    Tick(TaskMgr::kMailSlot);
  };
  ASSERT_EQ(Box().SendQueuedMessages(), 2);
  ASSERT_TRUE(PumpMessagesUntil([&] { return State(1) == kOutBoxSent; })) << LogText() << peer.Failure();
  // The refused mail stays queued with the failed mark and is no longer in use, so it can be sent
  // again.
  EXPECT_EQ(State(0), kOutBoxQueued);
  EXPECT_TRUE(Failed(0));
  EXPECT_FALSE(Box().IsInUse(0));
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].reason.find("550 no such user"), std::string::npos);
  EXPECT_TRUE(dialogs.errors[0].ask);
  Quit(peer);
  // The recipients after the refused one are not tried.
  EXPECT_EQ(peer.Transcript().find("c@example.org"), std::string::npos);
}

// 0 answers at once; 6000 ms outlasts the idle time. The value with "ms" becomes the name of the
// test.
INSTANTIATE_TEST_SUITE_P(AnsweredAfter, SmtpRefusalTest, ::testing::Values(DWORD{0}, DWORD{6000}),
                         [](const auto& info) { return std::to_string(info.param) + "ms"; });

TEST_F(SmtpDialogueTest, AnErrorReplyOfSeveralLinesIsShownWithAllOfThem) {
  StoreMail("b@example.org", "refused");
  ScriptedPeer peer;
  peer.Line("220 ready").Expect(ExpectedHelo()).Line("250 hello");
  peer.Expect("MAIL From: <me@example.net>").Line("250 ok");
  // The first two lines continue the reply, the third ends it. The message shows the code once and
  // joins the three texts with blanks.
  peer.Expect("RCPT To: <b@example.org>").Line("550-no such user.").Line("550-mailbox unknown").Line("550 rejected.");
  peer.ExpectClosed();
  peer.Start();
  UseMailServer(peer.Port());
  ASSERT_EQ(Box().SendQueuedMessages(), 1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !dialogs.errors.empty(); })) << LogText() << peer.Failure();
  EXPECT_EQ(dialogs.errors[0].reason, "Error reported by Server: 550 no such user. mailbox unknown rejected.");
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

TEST(SmtpCommandText, ALineBreakInAnArgumentIsRefused) {
  EXPECT_EQ(SmtpDialogue::CommandText("RCPT To: %.400s", "<a@b.c>"), "RCPT To: <a@b.c>");
  // A lone CR or LF is refused like the pair, as either could start a second command on the
  // connection.
  for (const char* bad : {"<a@b.c>\r\nRSET", "<a@b.c>\nDATA", "x\ry"}) {
    EXPECT_THROW(SmtpDialogue::CommandText("MAIL From: %.400s", bad), XError) << bad;
  }
}

}  // namespace
