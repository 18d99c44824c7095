/*
 * Runs the server side of SMTP sessions as a chain of socket completions: a finished send starts
 * the next read, and a finished read leads to a reply. SMTPServerX listens and makes an
 * SMTPServerSlave for an accepted connection. A command line goes through Dispatch to a handler,
 * which changes the session state first and replies second, because the completion of that reply
 * picks the next read from the state. The paths that end a session share the finished flag, which
 * keeps later callbacks from ending it twice.
 */
#include "online/smtp_server.h"

#include <strings.h>

#include <cstring>

#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/check_mail_task.h"
#include "online/mail_mgr.h"
#include "online/task_mgr.h"

namespace {

constexpr unsigned kReceivingFrom = 4908;
constexpr unsigned kFinishedReceiving = 4909;
constexpr unsigned kReceiving = 4910;
constexpr unsigned kTimedOut = 4519;
constexpr unsigned kWinsockError = 4520;
constexpr int kBacklog = 5;
// Limits the verbose log only: a line of 201 characters is logged as too long but still dispatched
// whole.
constexpr std::size_t kLongestLoggedLine = 200;

}  // namespace

SMTPServerX::SMTPServerX(TaskMgr& owner, int slot, WinSockSession& session, WORD port)
    : MasterWinSocket(session, static_cast<std::uint16_t>(GetIntParam(Setting::EMailMaxSMTPSessions))),
      owner(owner),
      slot(slot) {
  // The mail it takes comes from programs on this machine.
  Listen(port, kBacklog, MakeInAddr(127, 0, 0, 1));
}

SlaveWinSocket* SMTPServerX::CreateSlave(SOCKET handle) { return new SMTPServerSlave(*this, handle, owner, slot); }

void SMTPServerX::Refuse(SOCKET handle) { RefuseAccepted(handle, "421 Too many sessions, try again later\r\n"); }

// The cast holds because CreateSlave builds nothing but SMTPServerSlave objects.
bool SMTPServerX::HasActiveSession() const {
  bool active = false;
  ForEachSlave([&](SlaveWinSocket& slave) { active = active || static_cast<SMTPServerSlave&>(slave).IsActive(); });
  return active;
}

// Dispatch takes the first entry that the line starts with, ignoring case, and passes on the rest:
// "rcpt to:<bob>" calls CmdRcpt with "<bob>". The space in "HELO " is part of the match, so a bare
// "HELO" gets the 500 reply.
const SMTPServerSlave::Command SMTPServerSlave::kCommands[] = {
    // Clients that speak EHLO first take this one-line answer as a server with no extensions.
    {"HELO ", &SMTPServerSlave::CmdHelo},        {"EHLO ", &SMTPServerSlave::CmdHelo},
    {"MAIL FROM:", &SMTPServerSlave::CmdMail},   {"RCPT TO:", &SMTPServerSlave::CmdRcpt},
    {"DATA", &SMTPServerSlave::CmdData},         {"RSET", &SMTPServerSlave::CmdRset},
    {"SEND", &SMTPServerSlave::NotImplemented},  {"SOML", &SMTPServerSlave::NotImplemented},
    {"SAML", &SMTPServerSlave::NotImplemented},  {"VRFY", &SMTPServerSlave::NotImplemented},
    {"EXPN", &SMTPServerSlave::NotImplemented},  {"HELP", &SMTPServerSlave::NotImplemented},
    {"NOOP", &SMTPServerSlave::CmdNoop},         {"QUIT", &SMTPServerSlave::CmdQuit},
    {"TURN", &SMTPServerSlave::NotImplemented},
};

SMTPServerSlave::SMTPServerSlave(MasterWinSocket& master, SOCKET handle, TaskMgr& owner, int slot)
    : SlaveWinSocket(master, handle),
      MailTaskStream(MailMgr::Get().GetManager(), nullptr),
      owner(owner),
      slot(slot),
      progressFormat(ResourceString(kReceivingFrom)),
      sessionLimit(TaskMgr::TimeoutMs(Setting::TimingSMTPSessionTimeout)) {
  // The greeting is itself a send, so its completion starts the first ReadLine.
  SendReply("220 Ready");
  SetStatus(ResourceString(kReceiving), false, false);
}

SMTPServerSlave::~SMTPServerSlave() {
  if (received > 0) {
    SetStatus(CheckMailResultText(received), true, false);
  } else {
    SetStatus({}, true, true);
  }
  MailReset();
  // Posted, not called, so the task manager decides whether WinSock can be unloaded after this
  // destructor has returned.
  owner.PostWinsockReleased(slot);
}

void SMTPServerSlave::SetStatus(const std::string& text, bool remove, bool noLog) {
  owner.SetStatus(slot, text, -1, remove, noLog);
}

// Input stays: a pipelining client has sent its next commands already.
void SMTPServerSlave::SendReply(const std::string& text) {
  if (TaskMgr::IsVerboseLog()) owner.LogLine(slot, "   <" + text);
  SendText((text + "\r\n").c_str(), TaskMgr::TimeoutMs(Setting::TimingSendTimeout), false);
}

void SMTPServerSlave::OnOpDone(WORD operation) {
  if (finished) return;
  try {
    switch (operation) {
      case SEND:
        // Only the 354 reply is sent in this state; the handlers that end a message leave kData
        // before they reply.
        if (state == kData) {
          ReadStream(&Restart(), false, sessionLimit);
        } else if (state == kClosing) {
          // Set before DeleteLater, so that callbacks arriving until the deletion find the session
          // over.
          finished = true;
          DeleteLater();
        } else {
          ReadLine(false, sessionLimit);
        }
        break;
      case READLINE: Dispatch(LastLine()); break;
      case READSTREAM: MessageReceived(); break;
      default: break;
    }
  } catch (...) {
    Abort(CurrentExceptionText(), true);
  }
}

void SMTPServerSlave::Dispatch(const std::string& line) {
  if (TaskMgr::IsVerboseLog())
    owner.LogLine(slot, line.size() > kLongestLoggedLine ? std::string("   >LINE TOO LONG") : "   >" + line);
  for (const Command& command : kCommands) {
    const std::size_t length = std::strlen(command.text);
    if (line.size() >= length && strncasecmp(line.c_str(), command.text, length) == 0) {
      (this->*command.handler)(line.substr(length));
      return;
    }
  }
  SendReply("500 Syntax error");
}

// Sends the 503 itself, so a handler that gets false must return without another reply.
bool SMTPServerSlave::InState(SessionState needed) {
  if (state == needed) return true;
  SendReply("503 Bad sequence of commands");
  return false;
}

void SMTPServerSlave::CmdHelo(const std::string& argument) {
  if (!InState(kGreeted)) return;
  state = kHello;
  // The precision cuts the echoed argument: 500 characters come back as 400.
  SendReply(FormatString("250 Hello %.400s", argument.c_str()));
}

void SMTPServerSlave::CmdMail(const std::string& argument) {
  if (!InState(kHello)) return;
  state = kMail;
  sender = argument;
  SendReply(FormatString("250 %.400s... Sender ok", argument.c_str()));
}

void SMTPServerSlave::CmdRcpt(const std::string& argument) {
  if (!InState(kMail)) return;
  // Only the fact that a recipient was named is kept, which is what CmdData asks for; further RCPT
  // commands change nothing.
  recipient = true;
  SendReply(FormatString("250 %.400s... Recipient ok", argument.c_str()));
}

void SMTPServerSlave::CmdData(const std::string&) {
  if (!InState(kMail)) return;
  if (!recipient) {
    // Falls back to kHello, so the client has to start again with MAIL.
    ResetSession();
    SendReply("503 No recipients");
    return;
  }
  state = kData;
  SendReply("354 Enter mail");
}

void SMTPServerSlave::CmdRset(const std::string&) {
  ResetSession();
  SendReply("250 OK");
}

void SMTPServerSlave::CmdNoop(const std::string&) { SendReply("250 OK"); }

void SMTPServerSlave::CmdQuit(const std::string&) {
  ResetSession();
  // Must follow ResetSession, which would turn kClosing back into kHello and leave the session
  // reading commands after the 221.
  state = kClosing;
  SendReply("221 closing connection");
}

void SMTPServerSlave::NotImplemented(const std::string&) { SendReply("502 Command not implemented"); }

// Ends the mail transaction but not the session: a client that has said HELO need not repeat it,
// and one that has not stays in kGreeted. The sender text is left for the next MAIL to overwrite.
void SMTPServerSlave::ResetSession() {
  MailReset();
  if (state != kGreeted) state = kHello;
  recipient = false;
}

void SMTPServerSlave::OnLine(std::string& line) {
  FileLine(line);
  // Progress appears at counts 50, 100, 150 and so on, and stays out of the log.
  if (LineCount() % 50 == 0)
    SetStatus(FormatString(progressFormat.c_str(), sender.c_str(), static_cast<unsigned long>(LineCount())), false, true);
}

// Each outcome resets the session before replying. Were the state still kData when the reply
// completes, OnOpDone would read another message instead of a command line.
void SMTPServerSlave::MessageReceived() {
  owner.LogLinesReceived(slot, LineCount());
  // A message the store cannot hold is refused rather than cut.
  if (TooLarge()) {
    ResetSession();
    SendReply("552 Requested mail action aborted: exceeded storage allocation");
    return;
  }
  // The client drops its copy on 250, so a message no folder took is refused for now: the
  // filters may name a folder again later.
  if (!Deliver()) {
    ResetSession();
    SendReply("451 Requested action aborted: no folder takes the message");
    return;
  }
  ResetSession();
  SendReply("250 Message accepted for delivery");
  SetStatus(ResourceString(kFinishedReceiving), true, false);
  // Counted for the destructor, which shows a result text only when at least one message was
  // accepted.
  ++received;
}

// Common end for errors. The finished flag goes up first, so a second error, even one raised by
// sending the 451, is not reported again.
void SMTPServerSlave::Abort(const std::string& reason, bool send451) {
  if (finished) return;
  finished = true;
  owner.PostTaskError(slot, false, ResourceString(kReceiving), reason);
  ResetSession();
  if (send451) {
    try {
      SendReply("451 Requested action aborted: error in processing");
    } catch (...) {
      // The session ends either way.
    }
  }
  DeleteLater();
}

void SMTPServerSlave::OnOpError(WORD, WORD error) {
  Abort(FormatResourceString(kWinsockError, WinSockSession::ErrorText(error).c_str()), true);
}

void SMTPServerSlave::OnSelectError(WORD event, WORD error) {
  // The pending operation is cancelled first, because Abort starts a send of its own.
  CancelOp();
  OnOpError(event, error);
}

void SMTPServerSlave::OnOpTimeout(WORD) { Abort(ResourceString(kTimedOut), false); }

void SMTPServerSlave::OnFailure(WORD, const std::string& text) { Abort(text, true); }

// A failing receive or a store that cannot take the text ends the session.
void SMTPServerSlave::OnRead() {
  if (finished) return;
  try {
    WinSocket::OnRead();
  } catch (...) {
    CancelOp();
    Abort(CurrentExceptionText(), true);
  }
}

void SMTPServerSlave::OnWrite() {
  if (finished) return;
  try {
    WinSocket::OnWrite();
  } catch (...) {
    CancelOp();
    // Writing is what failed, so no 451 is attempted.
    Abort(CurrentExceptionText(), false);
  }
}

// The client went: a message it had not finished is not filed.
void SMTPServerSlave::OnClose() {
  WinSocket::OnClose();
  if (finished) return;
  finished = true;
  DeleteLater();
}
