// Mail checks against Dovecot's POP3 server: every message of the Maildir stored as the server
// sends it, also one with a line over a megabyte, and deleted from the server, or left there and
// not fetched twice; the attachment of a fetched message saved from its stored text, which
// stays.
#include <gtest/gtest.h>

#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/mail_mgr.h"
#include "online/retrieve_files_info.h"
#include "online/task_mgr.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "tests/integration/mail_server_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/uuencode.h"

namespace {

class MailPop3Test : public MailFixture {
 protected:
  void SetUp() override {
    server = &SharedDovecot();
    SetStringParam(Setting::EMailPOPAccount, (std::string(DovecotServer::kUser) + "@kolvi.test").c_str());
    SetIntParam(Setting::ServersPOPPort, static_cast<std::int16_t>(server->Port()));
  }
  void CheckMail() {
    logLines.clear();
    dialogs.passwords = {DovecotServer::kPassword};
    ASSERT_TRUE(MailMgr::IsPopConfigured());
    MailMgr::CmCheckMail();
    ASSERT_TRUE(WaitForCheckEnd()) << LogText();
    EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors[0].reason << LogText();
  }
  // Each stored message holds the server's message whole.
  void ExpectStored(const std::vector<std::string>& messages) {
    ASSERT_EQ(InboxCount(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
      SCOPED_TRACE(i);
      const std::string stored = StoredText(static_cast<long>(i));
      const std::string sent = WithCrLf(messages[i]);
      EXPECT_EQ(stored.size(), sent.size());
      EXPECT_TRUE(stored == sent) << stored.substr(0, 600);
    }
  }

  DovecotServer* server = nullptr;
};

TEST_F(MailPop3Test, MessagesAreStoredWholeAndDeletedFromTheServer) {
  const std::vector<std::string> messages = FixtureMailbox();
  server->SetMailbox(messages);
  CheckMail();
  ExpectStored(messages);
  EXPECT_TRUE(server->Mailbox().empty());
  EXPECT_EQ(newMailCounts, std::vector<unsigned>{3});
}

TEST_F(MailPop3Test, LeftOnServerTheyAreFetchedOnceAndDeletedWhenLeaveIsTurnedOff) {
  SetIntParam(Setting::EMailLeaveOnServer, 1);
  std::vector<std::string> messages = FixtureMailbox();
  server->SetMailbox({messages[0], messages[1]});
  CheckMail();
  ExpectStored({messages[0], messages[1]});
  EXPECT_EQ(server->Mailbox().size(), 2u);

  server->Deliver(messages[2]);
  CheckMail();
  ExpectStored(messages);
  EXPECT_EQ(server->Mailbox().size(), 3u);

  SetIntParam(Setting::EMailLeaveOnServer, 0);
  CheckMail();
  EXPECT_EQ(InboxCount(), 3u);
  EXPECT_TRUE(server->Mailbox().empty());
}

TEST_F(MailPop3Test, AMessageWithALineOverAMegabyteIsStoredWholeBeforeItIsDeleted) {
  const std::string message = "From: Long <long@kolvi.test>\nSubject: One long line\nMessage-ID: <long@kolvi.test>\n\n" +
                              std::string(1200 * 1024, 'x') + "\nthe end\n";
  server->SetMailbox({message});
  CheckMail();
  ExpectStored({message});
  EXPECT_TRUE(server->Mailbox().empty());
}

// Mail has no article numbers: the attachment of a fetched message is still decoded from the
// stored text, into the attachments folder of the home directory.
TEST_F(MailPop3Test, TheAttachmentOfAFetchedMessageIsSaved) {
  std::string data;
  for (int i = 0; i < 300; ++i) data += static_cast<char>(i * 7);
  std::string message = "From: a@kolvi.test\nTo: user@kolvi.test\nSubject: a file\n\nHere it is.\n\nbegin 644 file.bin\n";
  for (const std::string& line : UuEncodeLines(data)) message += line + "\n";
  message += "`\nend\n";
  server->SetMailbox({message});
  CheckMail();
  ASSERT_EQ(InboxCount(), 1u);
  logLines.clear();
  // The task manager's documents are the fixture's second set: they need the list kinds too.
  Docs().RegisterDocType(new CabinetIndexEntry);
  Docs().RegisterDocType(new GroupFileIndexEntry);
  Docs().RegisterDocType(new ArticleListIndexEntry);
  // The work order that Save Binary Attachments gives for the one message.
  ASSERT_TRUE(Mgr().QueueRetrieveFilesTask(MailMgr::FolderRef(0), false, false,
                                           RetrieveFilesInfo{{0 | RetrieveFilesInfo::kLastPart}}))
      << LogText();
  // Stored text is read in the application's idle time.
  ASSERT_TRUE(PumpMessagesUntil(
      [&] {
        Mgr().IdleAction();
        return Logged("Finished saving files.");
      },
      10000))
      << LogText();
  const std::string saved = HomePath("attachments/file.bin");
  ASSERT_TRUE(PathExists(saved)) << LogText();
  EXPECT_TRUE(ReadWholeFile(saved) == data);
  // The server no longer has the message: its text stays in the folder beside the saved file.
  const std::string stored = StoredText(0);
  EXPECT_NE(stored.find("X-Attachment: " + saved + "\r\nFrom: a@kolvi.test\r\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\r\n\r\nHere it is.\r\n"), std::string::npos) << stored;
}

}  // namespace

