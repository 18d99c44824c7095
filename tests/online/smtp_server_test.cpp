// The local SMTP server driven by Python's smtplib on 127.0.0.1: the replies of its state and
// command table, EHLO answered as HELO, two messages filed and announced together, the session
// limit, a pipelining client, a silent client timing out, a client leaving in the middle of DATA,
// a message too large for the store or taken by no folder, and a port it cannot listen on.
#include "online/smtp_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/mail_mgr.h"
#include "online/task_mgr.h"
#include "tests/online/mail_fixture.h"
#include "tests/online/refusing_port.h"
#include "tests/support/message_pump.h"
#include "tests/support/temp_dir.h"

namespace {

class SmtpServerTest : public MailFixture {
 protected:
  SmtpServerTest() {
    // The tests for the session limit rely on the 2 set here: a third client is one too many.
    SetIntParam(Setting::EMailMode, 0);
    SetIntParam(Setting::EMailMaxSMTPSessions, 2);
    // WinSock stays loaded for the server between sessions.
    SetIntParam(Setting::EMailSMTPAlways, 1);
  }
  ~SmtpServerTest() override {
    // The limit is static and outlives the fixture, so the value lowered by one test must be put
    // back for the others.
    MailTaskStream::maxMessageBytes = 0x7FFFFFFF;
    Mgr().UnloadWinsock();
  }
  // Port 0 means that no server could be started. The assertion leaves just this helper and marks
  // the test as failed.
  void StartServer() { ASSERT_NE(port = StartSmtpServerOnFreePort(), 0); }
  // Runs the Python client (PORT is the server's port) while the messages are pumped; its
  // standard output.
  std::string RunClient(const std::string& body) {
    const std::string script = dir.File("client.py");
    const std::string output = dir.File("client.out");
    // The imports and PORT stand in front of every script, so the bodies can use them directly.
    WriteWholeFile(script, "import smtplib, socket, sys, time\nPORT = " + std::to_string(port) + "\n" + body);
    std::atomic<bool> done{false};
    int status = -1;
    // The client runs in a thread of its own because this one has to pump the messages that the
    // server lives on.
    std::thread client([&] {
      // The client is stopped after 20 seconds, before the 25 seconds of the pump run out, so the
      // join below cannot hang on it. Error output goes to the same file and appears in a failure.
      status = std::system(("timeout 20 python3 " + script + " > " + output + " 2>&1").c_str());
      done = true;
    });
    const bool ended = PumpMessagesUntil([&] { return done.load(); }, 25000);
    // The status and the output file are read after the join, when the thread can no longer write
    // them.
    client.join();
    EXPECT_TRUE(ended);
    std::string text = ReadWholeFile(output);
    EXPECT_EQ(status, 0) << text;
    return text;
  }

  TempDir dir;
  std::uint16_t port = 0;
};

TEST_F(SmtpServerTest, TheCommandAndStateTable) {
  StartServer();
  const std::string out = RunClient(R"(
s = smtplib.SMTP()
print(s.connect('127.0.0.1', PORT)[0])
for cmd in ['MAIL FROM:<a@b>', 'HELO', 'helo client.example', 'HELO again', 'RCPT TO:<x@y>',
            'MAIL FROM:<a@b>', 'DATA', 'MAIL FROM:<a@b>', 'RCPT TO:<x@y>', 'VRFY x', 'XYZZY', 'NOOP', 'RSET',
            'SEND x', 'TURN', 'QUIT']:
    code, msg = s.docmd(cmd)
    print(code, msg.decode())
)");
  // In order: MAIL before HELO is out of sequence, HELO without a name is a syntax error, and the
  // lower-case command works. DATA without a recipient is refused, yet MAIL is accepted again
  // after it. Known but unsupported commands get 502, unknown ones 500.
  EXPECT_EQ(out,
            "220\n"
            "503 Bad sequence of commands\n"
            "500 Syntax error\n"
            "250 Hello client.example\n"
            "503 Bad sequence of commands\n"
            "503 Bad sequence of commands\n"
            "250 <a@b>... Sender ok\n"
            "503 No recipients\n"
            "250 <a@b>... Sender ok\n"
            "250 <x@y>... Recipient ok\n"
            "502 Command not implemented\n"
            "500 Syntax error\n"
            "250 OK\n"
            "250 OK\n"
            "502 Command not implemented\n"
            "502 Command not implemented\n"
            "221 closing connection\n");
  // The server may end its session a little after the client has gone, so this is waited for.
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().HasActiveSmtpSession(); }));
  EXPECT_EQ(InboxCount(), 0u);
  EXPECT_TRUE(dialogs.errors.empty());
}

// smtplib, as many clients do, opens with EHLO: it is answered as HELO is, with no extensions
// offered, and the session goes on as after HELO.
TEST_F(SmtpServerTest, EhloIsAnsweredAsHeloWithNoExtensions) {
  StartServer();
  const std::string out = RunClient(R"(
s = smtplib.SMTP('127.0.0.1', PORT)
print(s.docmd('EHLO')[0])
code, msg = s.ehlo('client.example')
print(code, msg.decode(), s.does_esmtp, s.esmtp_features)
print(*s.docmd('HELO again'))
s.sendmail('a@example.org', ['me@example.net'], 'From: a@example.org\r\nSubject: after EHLO\r\n\r\nbody\r\n')
s.quit()
)");
  // EHLO without a name fails as HELO does. The accepted one leaves smtplib with an empty set of
  // extensions, and a HELO after it is out of sequence.
  EXPECT_EQ(out, "500\n250 Hello client.example True {}\n503 b'Bad sequence of commands'\n");
  ASSERT_TRUE(PumpMessagesUntil([&] { return InboxCount() == 1; })) << LogText();
  // The mail was sent without a further greeting, which shows that EHLO opened the session fully.
  EXPECT_NE(StoredText(0).find("Subject: after EHLO\r\n\r\nbody\r\n"), std::string::npos);
}

TEST_F(SmtpServerTest, TwoMessagesInOneSessionAreFiledAndAnnouncedTogether) {
  StartServer();
  RunClient(R"(
s = smtplib.SMTP('127.0.0.1', PORT)
s.helo('client.example')
for n in (1, 2):
    s.sendmail('a@example.org', ['me@example.net'], 'From: a@example.org\r\nSubject: number %d\r\n\r\n.dotted\r\nbody %d\r\n' % (n, n))
s.quit()
)");
  ASSERT_TRUE(PumpMessagesUntil([&] { return !newMailCounts.empty(); })) << LogText();
  // A single announcement of 2 for the session, not one for each message.
  EXPECT_EQ(newMailCounts, std::vector<unsigned>{2});
  EXPECT_TRUE(Logged("You have 2 new email messages."));
  ASSERT_EQ(InboxCount(), 2u);
  EXPECT_TRUE(IsStoredAsMail(1));  // no To: the envelope alone names the recipient
  // smtplib doubles the dot at the start of a line; the server must take the extra one away again,
  // so ".dotted" is stored with one dot.
  EXPECT_NE(StoredText(1).find("Subject: number 2\r\n\r\n.dotted\r\nbody 2\r\n"), std::string::npos);
}

TEST_F(SmtpServerTest, AThirdClientPastTheLimitIsRefusedAtOnce) {
  StartServer();
  const std::string out = RunClient(R"(
def greet(c):
    c.settimeout(5)
    return c.recv(100).decode().strip()
a = socket.create_connection(('127.0.0.1', PORT)); print(greet(a))
b = socket.create_connection(('127.0.0.1', PORT)); print(greet(b))
c = socket.create_connection(('127.0.0.1', PORT)); print(greet(c)); print(repr(c.recv(100)))
a.sendall(b'QUIT\r\n'); print(greet(a)); a.close()
time.sleep(0.2)
d = socket.create_connection(('127.0.0.1', PORT)); print(greet(d))
for s in (b, d):
    s.sendall(b'QUIT\r\n'); greet(s); s.close()
)");
  // The third client gets 421 and then an empty read, which means that its connection was closed.
  // After the first client quits, a place is free and the fourth is greeted.
  EXPECT_EQ(out, "220 Ready\n220 Ready\n421 Too many sessions, try again later\nb''\n221 closing connection\n220 Ready\n");
}

TEST_F(SmtpServerTest, APipeliningClientIsAnsweredCommandByCommand) {
  StartServer();
  // Four commands arrive in one send, and later the message text together with QUIT. The server
  // must keep the unread rest after each command, and must not take QUIT for part of the mail.
  const std::string out = RunClient(R"(
c = socket.create_connection(('127.0.0.1', PORT)); c.settimeout(5)
f = c.makefile('rb')
def reply():
    return f.readline().decode().strip()
print(reply())
c.sendall(b'HELO x\r\nMAIL FROM:<a@b>\r\nRCPT TO:<c@d>\r\nDATA\r\n')
for _ in range(4): print(reply())
c.sendall(b'Subject: piped\r\n\r\nbody\r\n.\r\nQUIT\r\n')
for _ in range(2): print(reply())
)");
  // The replies come in the order of the commands, and the mail is accepted before the connection
  // closes.
  EXPECT_EQ(out,
            "220 Ready\n250 Hello x\n250 <a@b>... Sender ok\n250 <c@d>... Recipient ok\n354 Enter mail\n"
            "250 Message accepted for delivery\n221 closing connection\n");
  ASSERT_TRUE(PumpMessagesUntil([&] { return !newMailCounts.empty(); })) << LogText();
  ASSERT_EQ(InboxCount(), 1u);
  EXPECT_NE(StoredText(0).find("Subject: piped\r\n\r\nbody\r\n"), std::string::npos);
}

TEST_F(SmtpServerTest, ASilentClientTimesOutAndAClientLeavingMidDataFilesNothing) {
  // The limit is short enough for the server to close the silent connection before the client's
  // own 10 seconds are over.
  SetIntParam(Setting::TimingSMTPSessionTimeout, 1);
  StartServer();
  const std::string out = RunClient(R"(
c = socket.create_connection(('127.0.0.1', PORT)); c.settimeout(10)
c.recv(100)
print(repr(c.recv(100)))
s = smtplib.SMTP('127.0.0.1', PORT)
s.helo('x'); s.mail('a@b'); s.rcpt('c@d')
print(s.docmd('DATA')[0])
s.send(b'Subject: cut\r\n\r\nhalf of it\r\n')
s.sock.close()
time.sleep(0.5)
)");
  // The empty read is the close after the time limit; 354 shows that the second client really was
  // inside DATA when it left.
  EXPECT_EQ(out, "b''\n354\n");
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().HasActiveSmtpSession(); }));
  EXPECT_EQ(InboxCount(), 0u);
  // The one error belongs to the silent client; the client that left during DATA adds none, and
  // its half message is dropped.
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].reason, "Operation timed out.");
  EXPECT_TRUE(newMailCounts.empty());
}

TEST_F(SmtpServerTest, AMessageTooLargeForTheStoreIsRefused) {
  // Lowered before the server starts: the first message, with 500 letters in its body, is over 200
  // bytes, the second, of 22 bytes, is well under.
  MailTaskStream::maxMessageBytes = 200;
  StartServer();
  const std::string out = RunClient(R"(
s = smtplib.SMTP('127.0.0.1', PORT)
s.helo('x')
try:
    s.sendmail('a@b', ['c@d'], 'Subject: big\r\n\r\n' + 'x' * 500 + '\r\n')
except smtplib.SMTPDataError as e:
    print(e.smtp_code)
s.sendmail('a@b', ['c@d'], 'Subject: small\r\n\r\nok\r\n')
s.quit()
)");
  // Just the large message fails. The small one goes through in the same session, so a refusal
  // leaves the session usable.
  EXPECT_EQ(out, "552\n");
  ASSERT_TRUE(PumpMessagesUntil([&] { return !newMailCounts.empty(); }));
  EXPECT_EQ(InboxCount(), 1u);
}

TEST_F(SmtpServerTest, AMessageNoFolderTakesIsRefusedForNow) {
  StartServer();
  // What deleting the catch-all's folder leaves while the server runs.
  MailMgr::Get().Filters().back().folder = -1;
  const std::string out = RunClient(R"(
s = smtplib.SMTP('127.0.0.1', PORT)
s.helo('x')
try:
    s.sendmail('a@b', ['c@d'], 'Subject: lost?\r\n\r\nkept by the sender\r\n')
    print('accepted')
except smtplib.SMTPDataError as e:
    print(e.smtp_code)
s.quit()
)");
  // 451 is a temporary failure, unlike the 552 for a message that is too large: the sender keeps
  // the mail and can try again later.
  EXPECT_EQ(out, "451\n");
  EXPECT_TRUE(PumpMessagesUntil([&] { return !Mgr().HasActiveSmtpSession(); }));
  EXPECT_EQ(InboxCount(), 0u);
  EXPECT_TRUE(newMailCounts.empty());
}

TEST_F(SmtpServerTest, APortInUseIsReportedOnceAndWinsockStays) {
  RefusingPort taken;  // bound: nobody else can listen there
  // The server is told to use the very port that is held by the object above.
  SetIntParam(Setting::ServersSMTPServerPort, static_cast<std::int16_t>(taken.Port()));
  // The start returns a server even though the port is taken; the failure is reported later,
  // through the message loop.
  ASSERT_NE(Mgr().StartSmtpServer(), nullptr);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !dialogs.errors.empty(); }));
  EXPECT_NE(dialogs.errors[0].reason.find("SMTPServerPort"), std::string::npos);
  // The session stays loaded after the failure, because the fixture has set the server to keep it.
  EXPECT_NE(Mgr().Session(), nullptr);
  EXPECT_FALSE(Mgr().HasActiveSmtpSession());
  // Unloading forces the second start to set everything up again and to run into the same taken
  // port.
  Mgr().UnloadWinsock();
  ASSERT_NE(Mgr().StartSmtpServer(), nullptr);
  // Gives a second error time to appear; the count of 1 then shows that the repeated failure is
  // not reported again.
  PumpMessagesFor(100);
  EXPECT_EQ(dialogs.errors.size(), 1u);
}

}  // namespace
