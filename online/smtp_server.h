// The local SMTP server: it listens on the loopback address, takes every message that programs
// on this machine deliver, whatever its recipients, and files it through the mail filters like
// a message fetched by POP3. It never forwards anything.
#pragma once

#include <memory>
#include <string>

#include "online/mail_link.h"
#include "online/mail_task_stream.h"
#include "online/master_win_socket.h"

class TaskMgr;

// The listening half. Its owner and slot are handed to each session it creates, so sessions report
// their status and errors under the server's slot.
class SMTPServerX : public MasterWinSocket {
 public:
  // Listens on 127.0.0.1 at the port (network byte order); throws when it cannot.
  SMTPServerX(TaskMgr& owner, int slot, WinSockSession& session, WORD port);
  SlaveWinSocket* CreateSlave(SOCKET handle) override;
  void Refuse(SOCKET handle) override;
  bool HasActiveSession() const;

 private:
  TaskMgr& owner;
  int slot;
};

// Wraps the listener behind the LocalSmtpServer interface, through which the task manager owns it
// and asks for activity. Destroying this object destroys the listener.
class SMTPServer : public LocalSmtpServer {
 public:
  SMTPServer(TaskMgr& owner, int slot, WinSockSession& session, WORD port)
      : server(std::make_unique<SMTPServerX>(owner, slot, session, port)) {}
  bool HasActiveSession() const override { return server->HasActiveSession(); }

 private:
  std::unique_ptr<SMTPServerX> server;
};

// One client's session. The socket base carries commands and replies, while the MailTaskStream
// base takes the message text line by line through OnLine.
class SMTPServerSlave : public SlaveWinSocket, public MailTaskStream {
 public:
  // The order matters: IsActive tests the range from kHello to kData.
  enum SessionState : WORD { kGreeted, kHello, kMail, kData, kClosing };

  SMTPServerSlave(MasterWinSocket& master, SOCKET handle, TaskMgr& owner, int slot);
  ~SMTPServerSlave() override;

  // False before HELO and after QUIT, so such a client does not make the server count as busy.
  bool IsActive() const { return state >= kHello && state <= kData; }

  void OnFailure(WORD operation, const std::string& text) override;
  void OnSelectError(WORD event, WORD error) override;
  void OnRead() override;
  void OnWrite() override;
  void OnClose() override;
  void OnOpDone(WORD operation) override;
  void OnOpTimeout(WORD operation) override;
  void OnOpError(WORD operation, WORD error) override;

 protected:
  void OnLine(std::string& line) override;

 private:
  // The handler receives what follows the text in the line, without the text itself.
  struct Command {
    const char* text;
    void (SMTPServerSlave::*handler)(const std::string& argument);
  };
  static const Command kCommands[];

  void SendReply(const std::string& text);
  void Dispatch(const std::string& line);
  void CmdHelo(const std::string& argument);
  void CmdMail(const std::string& argument);
  void CmdRcpt(const std::string& argument);
  void CmdData(const std::string& argument);
  void CmdRset(const std::string& argument);
  void CmdNoop(const std::string& argument);
  void CmdQuit(const std::string& argument);
  void NotImplemented(const std::string& argument);
  bool InState(SessionState needed);
  void MessageReceived();
  void ResetSession();
  void Abort(const std::string& reason, bool send451);
  void SetStatus(const std::string& text, bool remove, bool noLog);

  TaskMgr& owner;
  int slot;
  SessionState state = kGreeted;
  // Set by RCPT, cleared by ResetSession; DATA is refused without it.
  bool recipient = false;
  std::string progressFormat;
  // The raw argument of MAIL FROM, used in the progress text.
  std::string sender;
  // Messages accepted over the whole session; ResetSession leaves it alone.
  WORD received = 0;
  bool finished = false;
  // Milliseconds, read once per session and applied to each line or message read.
  DWORD sessionLimit;
};
