// The mail manager: one object for the whole run that owns the router used for filing, starts
// automatic POP3 checks from a 10-second timer, carries the check-mail command, and tells the
// task manager whether mail needs WinSock and whether the local SMTP server is to run.
#pragma once

#include <memory>

#include "foundation/win_timer.h"
#include "online/mail_link.h"
#include "online/mail_router.h"
#include "online/task_clock.h"
#include "store/docmgr/doc_id.h"

class MailMgr : public MailRouter, public WinTimer {
 public:
  static constexpr UINT kCmCheckMail = 4881;
  static constexpr std::uint16_t kTimerInterval = 10000;

  // Where the singleton finds the documents and the task manager; set by the application
  // before first use. Clearing them (nulls) destroys the singleton.
  static void SetEnvironment(DocMgr* documents, TaskMgr* tasks);
  // The singleton, created on first use.
  static MailMgr& Get();

  static int Mode();
  static bool IsPopConfigured();
  static void StartUp();
  static bool CanCheckMail();
  static void CmCheckMail() { Get().CheckMailCommand(); }
  void CheckMailCommand();
  void StartAutoCheck();

  // The article list of the folder the filters choose; false when no folder takes the message.
  static bool RouteMessage(const MsgFields& fields, DocId& destination);
  static bool IsFolderInUse(LONG folder) { return Get().UsesFolder(folder); }
  static LONG DefaultFolder() { return Get().Filters().back().folder; }
  static DocId FolderRef(LONG folder) { return Get().GetArticleListDocId(folder); }

  // The task manager's questions (through its mail link).
  bool NeedsWinsock();
  bool OnWinsockLoaded();
  std::unique_ptr<LocalSmtpServer> CreateSmtpServer(TaskMgr& owner, int slot, WinSockSession& session, WORD port);
  void OnTimer(DWORD now) override;

  ~MailMgr() override;

 private:
  MailMgr(DocMgr& documents, TaskMgr& tasks);
  void QueueCheck(bool automatic);

  TaskMgr& tasks;
  bool armed = false;
  bool autoCheckStarted = false;
  bool listenFailureShown = false;
  TaskWatch sinceCheck;
};
