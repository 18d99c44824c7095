// What the task manager asks of the mail subsystem: whether the mail manager keeps WinSock
// loaded, whether it wants the local SMTP server once WinSock is up, and that server itself. The
// mail manager plugs its own in (TaskMgr::SetMailLink); without it no mail check keeps WinSock
// and no local server starts.
#pragma once

#include <memory>

#include "platform/win/windows.h"

class TaskMgr;
class WinSockSession;

// The local SMTP server as the task manager owns it.
class LocalSmtpServer {
 public:
  virtual ~LocalSmtpServer() = default;
  virtual bool HasActiveSession() const = 0;
};

class MailMgrLink {
 public:
  virtual ~MailMgrLink() = default;
  virtual bool NeedsWinsock() = 0;
  // True when the local SMTP server is to be started now that WinSock is loaded.
  virtual bool OnWinsockLoaded() = 0;
  // The server on the session, listening on the port (network byte order) and reporting its
  // status, log lines, errors and WinSock release under the slot.
  virtual std::unique_ptr<LocalSmtpServer> CreateSmtpServer(TaskMgr& owner, int slot, WinSockSession& session, WORD port) = 0;
};
