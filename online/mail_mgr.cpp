/*
 * Decides when mail is checked and whether the local SMTP server runs, through one singleton
 * created on demand. The documents and the task manager must be set first; a link object then
 * passes the task manager's questions on to the singleton. The command, the start-up, the loading
 * of WinSock and the timer all lead to a check task queued on the POP3 slot. The settings are read
 * at each decision and not kept here.
 */
#include "online/mail_mgr.h"

#include "foundation/message_box.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/trimmed_string.h"
#include "foundation/xerror.h"
#include "foundation/resource_string.h"
#include "online/check_mail_task.h"
#include "online/smtp_server.h"
#include "online/win_sock_session.h"
#include "online/task_mgr.h"
#include "store/group_file.h"
#include "store/store_neighbours.h"

namespace {

constexpr unsigned kNotConfigured = 4883;
constexpr unsigned kReceiving = 4910;
constexpr unsigned kCannotListen = 4919;
constexpr std::uint32_t kLocNoEnvironment = MakeLocation(kLocProductApp, 126, 101);

DocMgr* theDocuments = nullptr;
TaskMgr* theTasks = nullptr;
std::unique_ptr<MailMgr> theMailMgr;

bool IsBlankSetting(int id) { return TrimmedString(GetStringParam(id)).empty(); }

}  // namespace

void MailMgr::SetEnvironment(DocMgr* documents, TaskMgr* tasks) {
  // Detached before the singleton goes, because the link's calls run through Get, which would
  // create it again or throw.
  if (theTasks && theMailMgr) theTasks->SetMailLink(nullptr);
  theMailMgr.reset();
  theDocuments = documents;
  theTasks = tasks;
  if (tasks) {
    // The task manager asks its questions of the singleton, which they create.
    struct Link : MailMgrLink {
      bool NeedsWinsock() override { return Get().NeedsWinsock(); }
      bool OnWinsockLoaded() override { return Get().OnWinsockLoaded(); }
      std::unique_ptr<LocalSmtpServer> CreateSmtpServer(TaskMgr& owner, int slot, WinSockSession& session,
                                                        WORD port) override {
        return Get().CreateSmtpServer(owner, slot, session, port);
      }
    };
    // Static, because the task manager is given its address and uses it after this call.
    static Link link;
    tasks->SetMailLink(&link);
  }
  GetStoreNeighbours().isFolderInUse = [](const char* folder) {
    // Tested at each call, so that after the environment is cleared the answer is false and Get
    // does not throw.
    if (!theDocuments) return false;
    MailMgr& mgr = Get();
    return mgr.UsesFolder(mgr.FolderIndex(folder));
  };
}

MailMgr& MailMgr::Get() {
  if (!theMailMgr) {
    if (!theDocuments || !theTasks) throw XError(kLocNoEnvironment, kInternalErrorId);
    // Plain new, since make_unique cannot reach the private constructor.
    theMailMgr.reset(new MailMgr(*theDocuments, *theTasks));
  }
  return *theMailMgr;
}

MailMgr::MailMgr(DocMgr& documents, TaskMgr& tasks)
    : MailRouter(documents), WinTimer(kTimerInterval), tasks(tasks) {}

MailMgr::~MailMgr() = default;

int MailMgr::Mode() { return GetIntParam(Setting::EMailMode); }

// The mode is tested first, so Get is not called in other modes. An empty password is accepted
// only when the setting says that it is not saved.
bool MailMgr::IsPopConfigured() {
  return Mode() == 1 && Get().HasInbox() && !IsBlankSetting(Setting::ServersPOPServer) &&
         !IsBlankSetting(Setting::EMailPOPAccount) &&
         (GetStringParam(Setting::EMailPOPPassword)[0] != '\0' || GetIntParam(Setting::EMailSavePOPPassword) == 0);
}

bool MailMgr::CanCheckMail() { return Mode() == 1 && theTasks && !theTasks->IsCheckMailBusy(); }

void MailMgr::QueueCheck(bool automatic) {
  TaskMgrX& connection = tasks.GetConnection(TaskMgr::kPopSlot);
  tasks.QueueOnSlot(TaskMgr::kPopSlot, std::make_unique<CheckMailTask>(GetManager(), connection, automatic));
}

void MailMgr::CheckMailCommand() {
  if (!CanCheckMail()) return;
  if (IsPopConfigured())
    QueueCheck(false);
  else
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kNotConfigured);
}

void MailMgr::StartAutoCheck() {
  // Leaving here does not restart the clock, so a check that is due is tried again at the next
  // timer tick.
  if (GetIntParam(Setting::EMailAutoCheck) == 0 || !IsPopConfigured()) return;
  sinceCheck.Restart();
  QueueCheck(true);
  // From now on NeedsWinsock can answer true in mode 1 when the auto-check mode is 2.
  autoCheckStarted = true;
}

void MailMgr::StartUp() {
  MailMgr& mgr = Get();
  // Until this is set the timer starts no checks.
  mgr.armed = true;
  if (Mode() != 0) {
    // With auto-check mode 0 nothing starts here; the first check waits for OnWinsockLoaded.
    if (GetIntParam(Setting::EMailAutoCheckMode) != 0) mgr.StartAutoCheck();
  } else if (GetIntParam(Setting::EMailSMTPAlways) != 0 && mgr.HasInbox()) {
    mgr.tasks.StartSmtpServer();
  }
}

// Answers true only in mode 0 with an inbox; in the other modes it may queue a check instead.
bool MailMgr::OnWinsockLoaded() {
  if (Mode() != 0) {
    if (GetIntParam(Setting::EMailAutoCheckMode) == 0) StartAutoCheck();
    return false;
  }
  return HasInbox();
}

bool MailMgr::NeedsWinsock() {
  if (Mode() == 1) return autoCheckStarted && GetIntParam(Setting::EMailAutoCheckMode) == 2;
  return GetIntParam(Setting::EMailSMTPAlways) != 0 && HasInbox();
}

// A server that cannot listen (port 25 needs privileges) is reported once; the news and mail
// connections go on without it.
std::unique_ptr<LocalSmtpServer> MailMgr::CreateSmtpServer(TaskMgr& owner, int slot, WinSockSession& session, WORD port) {
  try {
    return std::make_unique<SMTPServer>(owner, slot, session, port);
  } catch (...) {
    if (!listenFailureShown) {
      // Set before posting and not reset, so later failures of this singleton return null
      // silently.
      listenFailureShown = true;
      owner.PostTaskError(slot, false, ResourceString(kReceiving),
                          FormatResourceString(kCannotListen, static_cast<unsigned>(NetToHostShort(port)),
                                               CurrentExceptionText().c_str()));
    }
    return nullptr;
  }
}

void MailMgr::OnTimer(DWORD) {
  if (tasks.IsCheckMailBusy()) {
    // Restarted at every tick during a check, so the period is counted from about its end and not
    // from its start.
    sinceCheck.Restart();
    return;
  }
  if (!armed) return;
  // With auto-check mode 0 the timer does not bring the program online by itself.
  if (GetIntParam(Setting::EMailAutoCheckMode) == 0 && !tasks.IsOnline()) return;
  // A period of 5 gives a threshold of 5 * 60000 = 300000; the check starts at the first tick that
  // finds it reached.
  if (sinceCheck.Elapsed() >= static_cast<DWORD>(GetIntParam(Setting::EMailAutoCheckPeriod)) * 60000u) StartAutoCheck();
}

bool MailMgr::RouteMessage(const MsgFields& fields, DocId& destination) {
  return Get().RouteToFolder(fields, destination);
}
