// Mail checks against a scripted POP3 server on 127.0.0.1: the login, an empty mailbox, fetching
// and deleting, leaving mail on the server with "mailuids.dat", the header scan when UIDL is
// refused, long messages fetched in part, the 1000-message cap, an over-long header, and a
// failure in the middle that loses nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "foundation/ini_paths.h"
#include "tests/support/message_pump.h"
#include "tests/support/temp_dir.h"

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/check_mail_task.h"
#include "online/mail_mgr.h"
#include "online/pop3_dialogue.h"
#include "online/task_mgr.h"
#include "tests/online/mail_fixture.h"
#include "tests/support/scripted_peer.h"

namespace {

using Pop3CheckTest = MailFixture;

TEST_F(Pop3CheckTest, AnEmptyMailboxSaysSo) {
  ScriptedPeer peer;
  Login(peer);
  // With a count of 0 the client must go straight to QUIT; a LIST here would break the script.
  peer.Expect("STAT").Line("+OK 0 0").Expect("QUIT").Line("+OK bye").ExpectClosed();
  Check(peer);
  EXPECT_EQ(newMailCounts, std::vector<unsigned>{0});
  EXPECT_TRUE(Logged("You have no new email."));
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(Pop3CheckTest, MessagesAreFetchedAndDeletedWithoutIds) {
  ScriptedPeer peer;
  Login(peer);
  // STAT gives the count and total size, LIST the size of each message; 2 messages of 150 bytes
  // agree with the total of 300.
  peer.Expect("STAT").Line("+OK 2 300").Expect("LIST").Line("+OK").Line("1 150").Line("2 150").Line(".");
  // DELE must come after the whole message has arrived, so that nothing is deleted on the server
  // before it is held locally.
  peer.Expect("RETR 1").Line("+OK").Send(TestMessage(1)).Expect("DELE 1").Line("+OK");
  peer.Expect("RETR 2").Line("+OK").Send(TestMessage(2)).Expect("DELE 2").Line("+OK");
  peer.Expect("QUIT").Line("+OK").ExpectClosed();
  Check(peer);
  EXPECT_EQ(InboxCount(), 2u);
  // The index counts from 0, so 1 is the second message.
  EXPECT_NE(StoredText(1).find("Subject: message 2\r\nMessage-Id: <2@example.org>\r\n\r\nBody of 2\r\n"), std::string::npos);
  EXPECT_EQ(newMailCounts, std::vector<unsigned>{2});
  // With leaving mail on the server switched off there is nothing to remember, so no id is
  // recorded.
  EXPECT_EQ(Uids(), "(none)");
}

TEST_F(Pop3CheckTest, LeftOnServerThenDeletedOnceLeaveIsOff) {
  SetIntParam(Setting::EMailLeaveOnServer, 1);
  {
    ScriptedPeer peer;
    Login(peer);
    peer.Expect("STAT").Line("+OK 2 300").Expect("LIST").Line("+OK").Line("1 150").Line("2 150").Line(".");
    // The first id ends in a control character, to show that such bytes are dropped before the id
    // is written to the file.
    peer.Expect("UIDL").Line("+OK").Line("1 aaa\x01").Line("2 bbb").Line(".");
    peer.Expect("RETR 1").Line("+OK").Send(TestMessage(1));
    peer.Expect("RETR 2").Line("+OK").Send(TestMessage(2));
    peer.Expect("QUIT").Line("+OK").ExpectClosed();
    Check(peer);
  }
  EXPECT_EQ(Uids(), "ULaaa\r\nULbbb\r\n");  // the control character is not kept
  {
    ScriptedPeer peer;
    Login(peer);
    peer.Expect("STAT").Line("+OK 3 450").Expect("LIST").Line("+OK").Line("1 150").Line("2 150").Line("3 150").Line(".");
    peer.Expect("UIDL").Line("+OK").Line("1 aaa").Line("2 bbb").Line("3 ccc").Line(".");
    // The ids aaa and bbb are already recorded, so of the three listed messages just the third is
    // fetched.
    peer.Expect("RETR 3").Line("+OK").Send(TestMessage(3));
    peer.Expect("QUIT").Line("+OK").ExpectClosed();
    Check(peer);
  }
  EXPECT_EQ(Uids(), "ULaaa\r\nULbbb\r\nULccc\r\n");
  EXPECT_EQ(InboxCount(), 3u);
  // The switch is turned off while the three ids are still on record, which is the state the next
  // connection starts from.
  SetIntParam(Setting::EMailLeaveOnServer, 0);
  {
    ScriptedPeer peer;
    Login(peer);
    peer.Expect("STAT").Line("+OK 3 450").Expect("LIST").Line("+OK").Line("1 150").Line("2 150").Line("3 150").Line(".");
    peer.Expect("UIDL").Line("+OK").Line("1 aaa").Line("2 bbb").Line("3 ccc").Line(".");
    // The recorded messages are deleted without a RETR, because they were fetched in the earlier
    // checks.
    peer.Expect("DELE 1").Line("+OK").Expect("DELE 2").Line("+OK").Expect("DELE 3").Line("+OK");
    peer.Expect("QUIT").Line("+OK").ExpectClosed();
    Check(peer);
  }
  // Once the messages are gone from the server their ids go as well.
  EXPECT_EQ(Uids(), "(none)");
  EXPECT_EQ(InboxCount(), 3u);
  // One entry per check: 2 new, then 1, then 0, as the last check deletes but fetches nothing.
  EXPECT_EQ(newMailCounts, (std::vector<unsigned>{2, 1, 0}));
}

TEST_F(Pop3CheckTest, RefusedUidlScansHeadersAndLongMessagesComeInPart) {
  SetIntParam(Setting::EMailLeaveOnServer, 1);
  SetIntParam(Setting::EMailSkipLong, 1);
  ScriptedPeer peer;
  Login(peer);
  // The two sizes fall on either side of the long-message limit: 100 bytes is fetched whole,
  // 102400 (100 times 1024) in part.
  peer.Expect("STAT").Line("+OK 2 100300").Expect("LIST").Line("+OK").Line("1 100").Line("2 102400").Line(".");
  // The refusal is no failure of the check; it makes the client look for Message-Ids in the
  // headers instead.
  peer.Expect("UIDL").Line("-ERR not here");
  // TOP with 1 body line serves to read the header. The tab after the colon and, in the next
  // reply, the spelling "Message-ID" check that the header is matched loosely.
  peer.Expect("TOP 1 1").Line("+OK").Send("Subject: a\r\nMessage-Id:\t<1@example.org>\r\n\r\nline\r\n.\r\n");
  peer.Expect("TOP 2 1").Line("+OK").Send("Message-ID: <2@example.org>\r\n\r\nline\r\n.\r\n");
  peer.Expect("RETR 1").Line("+OK").Send(TestMessage(1));
  // The long message is asked for with 20 body lines in place of RETR.
  peer.Expect("TOP 2 20").Line("+OK").Send(TestMessage(2));
  peer.Expect("QUIT").Line("+OK").ExpectClosed();
  Check(peer);
  // The expected lines start with M where the id came from the header, against U for a UIDL id;
  // the second letter is L for the message fetched whole and S for the one fetched in part.
  EXPECT_EQ(Uids(), "ML<1@example.org>\r\nMS<2@example.org>\r\n");
  ASSERT_EQ(InboxCount(), 2u);
  EXPECT_NE(StoredText(1).find("Body of 2\r\n\r\n[The rest of this message was skipped.]\r\n"), std::string::npos);
}

TEST_F(Pop3CheckTest, AFailureInTheMiddleDeletesOnlyWhatWasStored) {
  ScriptedPeer peer;
  Login(peer);
  peer.Expect("STAT").Line("+OK 2 300").Expect("LIST").Line("+OK").Line("1 150").Line("2 150").Line(".");
  peer.Expect("RETR 1").Line("+OK").Send(TestMessage(1)).Expect("DELE 1").Line("+OK");
  // The connection closes inside the body, before the line with the single dot, so the second
  // message never counts as complete.
  peer.Expect("RETR 2").Line("+OK").Send("Subject: cut\r\n\r\nhalf a bo").Close();
  Check(peer);
  EXPECT_EQ(InboxCount(), 1u);
  // The first message was stored and deleted before the break; the second must stay on the server
  // so that a later check can fetch it.
  EXPECT_EQ(peer.Transcript().find("DELE 2"), std::string::npos);
  // A failed check announces no new mail, even though one message reached the inbox.
  EXPECT_TRUE(newMailCounts.empty());
  EXPECT_EQ(dialogs.errors.size(), 1u);
}

// The time limit restarts with every byte; what ends a reply that never does is its size.
TEST_F(Pop3CheckTest, RepliesFarBeyondWhatWasAskedFailAndDeleteNothing) {
  struct Case {
    const char* what;
    std::function<void(ScriptedPeer&)> script;
    std::uint32_t stored;  // in the inbox, one case after the other
  } cases[] = {
      {"a list longer than the mailbox",
       [](ScriptedPeer& peer) {
         peer.Expect("STAT").Line("+OK 2 300").Expect("LIST").Line("+OK");
         // Fifty lines for a mailbox of 2, with no closing dot, so the client must give up by
         // itself.
         for (int i = 1; i <= 50; ++i) peer.Line(std::to_string(i) + " 150");
       },
       0},
      {"a message far beyond its LIST size",
       [](ScriptedPeer& peer) {
         peer.Expect("STAT").Line("+OK 2 300").Expect("LIST").Line("+OK").Line("1 150").Line("2 150").Line(".");
         peer.Expect("RETR 1").Line("+OK").Send(TestMessage(1)).Expect("DELE 1").Line("+OK");
         peer.Expect("RETR 2").Line("+OK").Line("Subject: endless").Line("");
         // A thousand lines of 102 bytes with their line ends make about 102000 bytes against a
         // listed size of 150, again without a closing dot.
         for (int i = 0; i < 1000; ++i) peer.Line(std::string(100, 'e'));
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture lives through both cases, so the errors of the first would otherwise be counted
    // in the second.
    dialogs.errors.clear();
    ScriptedPeer peer;
    Login(peer);
    c.script(peer);
    // The peer stays silent after its flood, so it is the size of the reply and not a closed
    // connection that ends the check.
    peer.Pause(3000);
    UsePopServer(peer);
    MailMgr::CmCheckMail();
    EXPECT_TRUE(WaitForCheckEnd()) << LogText();
    ASSERT_EQ(dialogs.errors.size(), 1u) << LogText();
    EXPECT_EQ(dialogs.errors[0].reason, "The server's reply went on beyond what was asked for.");
    // The first case stores nothing; the second stores message 1 before the endless one begins.
    EXPECT_EQ(InboxCount(), c.stored);
    EXPECT_EQ(peer.Transcript().find("DELE 2"), std::string::npos);
  }
}

TEST_F(Pop3CheckTest, AThousandMessagesAtMostAndAnOverLongHeaderGoesToTheBody) {
  // A thousand messages need far more exchanges than the other tests, hence the longer time limit
  // for the peer.
  ScriptedPeer peer(30000);
  Login(peer);
  std::string list = "+OK\r\n";
  // The list names 1200 messages, but the script goes on to QUIT after the thousandth DELE, so a
  // request for message 1001 would fail it.
  for (int i = 1; i <= 1200; ++i) list += std::to_string(i) + " 100\r\n";
  peer.Expect("STAT").Line("+OK 1200 120000").Expect("LIST").Send(list + ".\r\n");
  // One such line is 20010 bytes long, and the message below carries two of them.
  const std::string longLine = "X-Long: " + std::string(20000, 'x') + "\r\n";
  peer.Expect("RETR 1").Line("+OK").Send(TestMessage(1, longLine + longLine)).Expect("DELE 1").Line("+OK");
  for (int i = 2; i <= 1000; ++i)
    peer.Expect("RETR " + std::to_string(i)).Line("+OK").Send(TestMessage(i)).Expect("DELE " + std::to_string(i)).Line("+OK");
  peer.Expect("QUIT").Line("+OK").ExpectClosed();
  Check(peer);
  EXPECT_EQ(InboxCount(), 1000u);
  EXPECT_EQ(newMailCounts, std::vector<unsigned>{1000});
  // The over-long header must still be found in the stored text: it is moved, not lost.
  EXPECT_NE(StoredText(0).find("X-Long: xxx"), std::string::npos);
}

TEST_F(Pop3CheckTest, ALineOverAMebibyteIsStoredWholeBeforeTheMessageIsDeleted) {
  // 1200000 bytes is more than the 1048576 of a mebibyte, so the line cannot fit a buffer of that
  // size.
  const std::string longLine(1200000, 'L');
  const std::string message = "From: a@example.org\r\nSubject: long\r\n\r\n" + longLine + "\r\nend\r\n";
  ScriptedPeer peer;
  Login(peer);
  // The size leaves out the closing dot line, which belongs to the protocol and not to the
  // message.
  const std::string size = std::to_string(message.size());
  peer.Expect("STAT").Line("+OK 1 " + size).Expect("LIST").Line("+OK").Line("1 " + size).Line(".");
  peer.Expect("RETR 1").Line("+OK").Send(message + ".\r\n").Expect("DELE 1").Line("+OK");
  peer.Expect("QUIT").Line("+OK").ExpectClosed();
  Check(peer);
  ASSERT_EQ(InboxCount(), 1u);
  // The search text spans the blank line before and the line after, so a cut or a break anywhere
  // in the long line would make it fail.
  EXPECT_NE(StoredText(0).find("\r\n\r\n" + longLine + "\r\nend\r\n"), std::string::npos);
}

TEST_F(Pop3CheckTest, AnUnwritableUidsFileIsReportedAndTheOldOneStays) {
  SetIntParam(Setting::EMailLeaveOnServer, 1);
  WriteWholeFile(HomePath("mailuids.dat"), "ULold\r\n");
  // A directory under the temporary file's name makes it impossible to create that file, so the
  // new id list cannot be written.
  ASSERT_EQ(::mkdir(HomePath("mailuids.tmp").c_str(), 0700), 0);
  ScriptedPeer peer;
  Login(peer);
  peer.Expect("STAT").Line("+OK 1 150").Expect("LIST").Line("+OK").Line("1 150").Line(".");
  // This id differs from the recorded "old", so the message is fetched and the list has to be
  // rewritten.
  peer.Expect("UIDL").Line("+OK").Line("1 new").Line(".");
  peer.Expect("RETR 1").Line("+OK").Send(TestMessage(1));
  peer.Expect("QUIT").Line("+OK").ExpectClosed();
  Check(peer);
  ::rmdir(HomePath("mailuids.tmp").c_str());
  // The error may be shown after the check itself has ended, so messages are pumped until it is
  // there.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !dialogs.errors.empty(); }));
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].reason.find("mailuids.dat"), std::string::npos);
  // The old list survives whole, and the message is in the inbox although its id could not be
  // recorded.
  EXPECT_EQ(Uids(), "ULold\r\n");
  EXPECT_EQ(InboxCount(), 1u);
}

TEST(Pop3UserName, TheAccountUpToItsAtSign) {
  // The blank before and the tab after the account are dropped too; a name without an at sign is
  // taken whole.
  EXPECT_EQ(Pop3Dialogue::UserName(" ann@example.org\t"), "ann");
  EXPECT_EQ(Pop3Dialogue::UserName("bob"), "bob");
}

}  // namespace
