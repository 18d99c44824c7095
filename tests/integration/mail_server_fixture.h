// The program's mail tasks against real servers the tests of this program share: Dovecot's POP3
// server with one user and a Maildir, and an SMTP sink that stores what it takes.
#pragma once

#include <string>
#include <vector>

#include "tests/online/mail_fixture.h"
#include "tests/servers/dovecot_server.h"
#include "tests/servers/smtp_sink.h"

DovecotServer& SharedDovecot();
SmtpSink& SharedSmtpSink();

// Messages as a Maildir holds them (LF line ends): lines that start with ".", 8-bit text, and a
// large base64 attachment.
std::vector<std::string> FixtureMailbox();
// The text with each LF made CR LF, as a POP3 or SMTP peer sends it.
std::string WithCrLf(const std::string& text);
