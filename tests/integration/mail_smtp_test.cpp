// SMTP with real peers: mail from the outbox through the program's send task to an aiosmtpd sink,
// compared with what the sink stored; swaks, and a client that pipelines, delivering to the
// program's own SMTP server, and swaks told to try later when no folder takes the message.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "online/mail_mgr.h"
#include "online/task_mgr.h"
#include "store/msg_fields.h"
#include "store/out_box.h"
#include "store/out_box_view.h"
#include "tests/integration/mail_server_fixture.h"
#include "tests/online/task_out_box_links.h"
#include "tests/servers/line_client.h"
#include "tests/support/message_pump.h"
#include "tests/support/temp_dir.h"

namespace {

using MailSmtpTest = MailFixture;

TEST_F(MailSmtpTest, MailSentToTheSinkIsStoredAsTheProgramSentIt) {
  SmtpSink& sink = SharedSmtpSink();
  const std::size_t before = sink.Messages().size();
  Docs().RegisterDocType(new OutBoxIndexEntry);
  TaskOutBoxLinks links(Mgr());
  SetOutBoxLinks(&links);
  SetStringParam(Setting::ServersMailServer, "127.0.0.1");
  SetIntParam(Setting::ServersSMTPPort, static_cast<std::int16_t>(sink.Port()));
  MsgFields fields;
  fields.Set(kFieldFrom, "Me <me@kolvi.test>");
  fields.Set(kFieldTo, "Ann <ann@kolvi.test>, bob@kolvi.test");
  fields.Set(kFieldSubject, "To the sink");
  const std::string body = "First line\r\n.a line that starts with a dot\r\n.\r\nGr\xFC\xDF" "e\r\n";
  TextBuf text;
  text.Clear();
  text.Append(body.data(), static_cast<unsigned>(body.size()));
  OutBoxView outbox(Docs());
  outbox.GetOutBox()->StoreMessage(true, false, kOutBoxSendNow, 0, 0, fields, text);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Logged("Finished sending email message.") || !dialogs.errors.empty(); },
                                30000))
      << LogText();
  EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors[0].reason << LogText();
  Mgr().DisconnectAll(false, false);
  PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kMailSlot); });
  SetOutBoxLinks(nullptr);

  const std::vector<SunkMessage> sunk = sink.Messages();
  ASSERT_EQ(sunk.size(), before + 1);
  const SunkMessage& mail = sunk.back();
  EXPECT_EQ(mail.from, "me@kolvi.test");
  EXPECT_EQ(mail.to, (std::vector<std::string>{"ann@kolvi.test", "bob@kolvi.test"}));
  const std::size_t headEnd = mail.data.find("\r\n\r\n");
  ASSERT_NE(headEnd, std::string::npos) << mail.data;
  const std::string head = mail.data.substr(0, headEnd + 2);
  EXPECT_NE(head.find("Subject: To the sink\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("To: Ann <ann@kolvi.test>, bob@kolvi.test\r\n"), std::string::npos) << head;
  // The text goes out as written, and an empty line closes it.
  EXPECT_EQ(mail.data.substr(headEnd + 4), body + "\r\n") << mail.data;
  OutBoxRec record;
  ASSERT_TRUE(outbox.GetOutBox()->ReadRecord(0, record));
  EXPECT_EQ(record.GetState(), kOutBoxSent);
}

class LocalSmtpServerTest : public MailFixture {
 protected:
  LocalSmtpServerTest() {
    SetIntParam(Setting::EMailMode, 0);
    SetIntParam(Setting::EMailSMTPAlways, 1);
  }
  ~LocalSmtpServerTest() override { Mgr().UnloadWinsock(); }
  // swaks with the arguments, run while the program handles its messages: its output, or the
  // reason it failed.
  std::string RunSwaks(std::vector<std::string> arguments, bool succeeds = true) {
    RequireProgram("/usr/bin/swaks", "swaks");
    arguments.insert(arguments.begin(), {"/usr/bin/swaks", "--server", "127.0.0.1", "--port", std::to_string(port),
                                         "--timeout", "20"});
    std::atomic<bool> done{false};
    std::string output, failure;
    std::thread client([&] {
      try {
        output = RunTool(arguments, {}, 30000);
      } catch (const ServerError& e) {
        failure = e.what();
      }
      done = true;
    });
    const bool ended = PumpMessagesUntil([&] { return done.load(); }, 35000);
    client.join();
    EXPECT_TRUE(ended);
    EXPECT_EQ(failure.empty(), succeeds) << failure << output;
    return succeeds ? output : failure;
  }
  void StartServer() { ASSERT_NE(port = StartSmtpServerOnFreePort(), 0) << LogText(); }

  std::uint16_t port = 0;
};

// swaks opens with EHLO and speaks one command at a time here: it pipelines only after an EHLO
// reply that offers PIPELINING, and this server offers no extension. The pipelined client is the
// test's own, which sends the whole dialogue in one write.
TEST_F(LocalSmtpServerTest, SwaksAndAPipeliningClientDeliverToTheProgramsServer) {
  StartServer();
  const std::string message = "From: Swaks <swaks@kolvi.test>\r\nTo: user@kolvi.test\r\nSubject: by swaks\r\n\r\n"
                              ".a line that starts with a dot\r\n..two dots\r\nlast line\r\n";
  TempDir dir;
  // swaks ends the data with its own line break before the dot line.
  WriteWholeFile(dir.File("message.eml"), message.substr(0, message.size() - 2));
  const std::string out = RunSwaks({"--from", "swaks@kolvi.test", "--to", "user@kolvi.test", "--data",
                                    "@" + dir.File("message.eml")});
  EXPECT_NE(out.find(" -> EHLO "), std::string::npos) << out;
  EXPECT_NE(out.find("<-  250 Hello "), std::string::npos) << out;
  EXPECT_EQ(out.find(" -> HELO "), std::string::npos) << out;  // no fallback after a refused EHLO
  ASSERT_TRUE(PumpMessagesUntil([&] { return InboxCount() == 1; }, 10000)) << out << LogText();
  EXPECT_EQ(StoredText(0).substr(StoredText(0).find("From: Swaks")), message) << out;

  std::string replies;
  std::atomic<bool> done{false};
  std::thread client([&] {
    try {
      LineClient smtp(port);
      smtp.Send("HELO pipeliner.kolvi.test\r\nMAIL FROM:<pipe@kolvi.test>\r\nRCPT TO:<user@kolvi.test>\r\nDATA\r\n");
      for (int i = 0; i < 5; ++i) replies += smtp.ReadLine().substr(0, 3) + " ";
      smtp.Send(DotStuffed(message) + "QUIT\r\n");
      for (int i = 0; i < 2; ++i) replies += smtp.ReadLine().substr(0, 3) + " ";
    } catch (const ServerError& e) {
      replies += e.what();
    }
    done = true;
  });
  EXPECT_TRUE(PumpMessagesUntil([&] { return done.load(); }, 30000));
  client.join();
  EXPECT_EQ(replies, "220 250 250 250 354 250 221 ");
  ASSERT_TRUE(PumpMessagesUntil([&] { return InboxCount() == 2; }, 10000)) << LogText();
  EXPECT_EQ(StoredText(1).substr(StoredText(1).find("From: Swaks")), message);
}

TEST_F(LocalSmtpServerTest, AMessageNoFolderTakesIsRefusedToSwaksForNow) {
  StartServer();
  // What deleting the catch-all's folder leaves while the server runs.
  MailMgr::Get().Filters().back().folder = -1;
  const std::string out = RunSwaks({"--from", "swaks@kolvi.test", "--to", "user@kolvi.test"}, false);
  EXPECT_NE(out.find("<** 451 "), std::string::npos) << out;
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().HasActiveSmtpSession(); }));
  EXPECT_EQ(InboxCount(), 0u);
  EXPECT_TRUE(newMailCounts.empty());
}

}  // namespace
