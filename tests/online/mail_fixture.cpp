/*
 * Sets up a mail check against scripted servers on the local machine. The constructor writes the
 * group database and the filter file before it hands the document and task managers to the mail
 * manager; the destructor ends the connections before it takes those two away. A check runs from
 * UsePopServer through the check command to WaitForCheckEnd, and the readers then open folder 0
 * afresh to see what was stored.
 */
#include "tests/online/mail_fixture.h"

#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/mail_mgr.h"
#include "online/task_mgr.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "tests/online/refusing_port.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/stream_text.h"
#include "tests/support/temp_dir.h"

// extraHeader stands directly before the blank line that ends the headers, so a non-empty one must
// bring its own CRLF.
std::string TestMessage(int n, const std::string& extraHeader) {
  const std::string k = std::to_string(n);
  return "From: sender" + k + "@example.org\r\nSubject: message " + k + "\r\nMessage-Id: <" + k + "@example.org>\r\n" +
         extraHeader + "\r\nBody of " + k + "\r\n.\r\n";
}

MailFixture::MailFixture() {
  WriteGroupFiles({{"Inbox", kGroupFolder, 2}});
  docs.RegisterDocType(new CabinetIndexEntry);
  docs.RegisterDocType(new GroupFileIndexEntry);
  docs.RegisterDocType(new ArticleListIndexEntry);
  // An unknown field name reads as a catch-all, so every message goes to Inbox.
  WriteWholeFile(HomePath("MAILFILT.DAT"), "X-Field-Unknown 0 Inbox\r\n\r\n");
  MailMgr::SetEnvironment(&docs, &Mgr());
  SetIntParam(Setting::EMailMode, 1);
  // Login expects plain "USER user", so a check gets on only if the blanks and the host part are
  // dropped.
  SetStringParam(Setting::EMailPOPAccount, " user@example.org ");
  SetStringParam(Setting::ServersPOPServer, "127.0.0.1");
  dialogs.errorAnswer = IDCANCEL;
}

MailFixture::~MailFixture() {
  Mgr().DisconnectAll(false, true);
  PumpMessagesUntil([&] { return !Mgr().Session(); }, 2000);
  // docs is destroyed after this body, so the mail manager must let go of its pointer first.
  MailMgr::SetEnvironment(nullptr, nullptr);
}

void MailFixture::Login(ScriptedPeer& peer) {
  peer.Line("+OK POP3 ready").Expect("USER user").Line("+OK").Expect("PASS secret").Line("+OK logged in");
}

void MailFixture::EmptyMailbox(ScriptedPeer& peer) {
  Login(peer);
  peer.Expect("STAT").Line("+OK 0 0").Expect("QUIT").Line("+OK bye").ExpectClosed();
}

void MailFixture::UsePopServer(ScriptedPeer& peer) {
  peer.Start();
  // The setting holds 16 signed bits: port 50000 is stored as -15536.
  SetIntParam(Setting::ServersPOPPort, static_cast<std::int16_t>(peer.Port()));
  for (int i = 0; i < 10; ++i) dialogs.passwords.push_back("secret");
}

std::uint16_t MailFixture::StartSmtpServerOnFreePort() {
  constexpr int kAttempts = 5;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::uint16_t port = 0;
    {
      // The inner block releases the port before the SMTP server tries to listen on it.
      RefusingPort free;
      port = free.Port();
    }
    SetIntParam(Setting::ServersSMTPServerPort, static_cast<std::int16_t>(port));
    const std::size_t reported = dialogs.errors.size();
    if (!Mgr().StartSmtpServer()) break;
    // A port it cannot listen on is reported at once.
    PumpMessagesFor(20);
    if (dialogs.errors.size() == reported) return port;
    // The failed attempt's error is dropped, so a test that counts errors does not see it.
    dialogs.errors.resize(reported);
    Mgr().UnloadWinsock();
  }
  ADD_FAILURE() << "the SMTP server found no port to listen on";
  return 0;
}

bool MailFixture::WaitForCheckEnd() {
  return PumpMessagesUntil([&] { return !Mgr().Connection(TaskMgr::kPopSlot); });
}

void MailFixture::Check(ScriptedPeer& peer) {
  UsePopServer(peer);
  ASSERT_TRUE(MailMgr::IsPopConfigured());
  MailMgr::CmCheckMail();
  EXPECT_TRUE(WaitForCheckEnd()) << LogText();
  EXPECT_TRUE(peer.Wait()) << peer.Failure() << LogText();
}

std::uint32_t MailFixture::InboxCount() {
  ArticleListView inbox(docs, MailMgr::FolderRef(0), true);
  return inbox->GetCount();
}

std::string MailFixture::StoredText(long position) {
  ArticleListView inbox(docs, MailMgr::FolderRef(0), true);
  return ReadStreamText(*inbox->OpenBody(position));
}

bool MailFixture::IsStoredAsMail(long position) {
  ArticleListView inbox(docs, MailMgr::FolderRef(0), true);
  return inbox->GetItem(position, position + 1).mailMessage != 0;
}

std::string MailFixture::Uids() {
  // The marker tells a missing file from an empty one.
  return PathExists(HomePath("mailuids.dat")) ? ReadWholeFile(HomePath("mailuids.dat")) : "(none)";
}
