/*
 * Keeps a connection object per slot, created on demand, and the WinSock session they share. Work
 * enters through QueueOnSlot or SetOnline, which build the connection through GetConnection.
 * Connections answer through messages posted to the main window, and HandleConnectionMsg acts on
 * them later, so a connection is not deleted from inside its own call. The loading_ flag spans a
 * WinSock load, and after a failed one stays set until the error has been shown.
 */
#include "online/task_mgr.h"

#include "foundation/app_services.h"
#include "foundation/confirm.h"
#include "foundation/message_box.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/trimmed_string.h"
#include "online/debug_log.h"
#include "online/mail_link.h"
#include "online/task_mgr_x.h"
#include "online/win_sock_session.h"
#include "online/win_socket.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"

namespace {

// Not owned. GetTaskMgr dereferences it unchecked, so SetRunTaskMgr must have come first.
TaskMgr* runTaskMgr = nullptr;

constexpr WORD kWinsockVersion = 0x0101;
constexpr int kLoadingWinsock = 4494;
constexpr int kGoOffline = 4704;
constexpr int kStopAllTasks = 4707;
constexpr int kNoNewsServer = 4708;
constexpr int kNoMailServer = 4709;

const ServiceDesc kNntp{"nntp", Setting::ServersNNTPPort, 119};
const ServiceDesc kSmtp{"smtp", Setting::ServersSMTPPort, 25};
const ServiceDesc kPop3{"pop3", Setting::ServersPOPPort, 110};
// Shares the services name with kSmtp but has its own port setting.
const ServiceDesc kSmtpServer{"smtp", Setting::ServersSMTPServerPort, 25};

struct SlotRow {
  int hostSetting;
  const ServiceDesc* service;
  int idleDisconnectSetting;
  int idleTimeoutSetting;
};

// Indexed by TaskMgr::Slot, so the rows must keep the order of that enum. The priority slot
// repeats the news row; the last row has no service because its slot never connects.
const SlotRow kSlots[TaskMgr::kSlotCount] = {
    {Setting::ServersNewsServer, &kNntp, Setting::OnlineAutoDisconnect, Setting::OnlineNoActivityTimeout},
    {Setting::ServersMailServer, &kSmtp, Setting::OnlineMailAutoDisconnect, Setting::OnlineMailNoActivityTimeout},
    {Setting::ServersPOPServer, &kPop3, Setting::OnlineMailAutoDisconnect, Setting::OnlineMailNoActivityTimeout},
    {Setting::ServersNewsServer, &kNntp, Setting::OnlineAutoDisconnect, Setting::OnlineNoActivityTimeout},
    {Setting::ServersNewsServer, nullptr, Setting::OnlineAutoDisconnect, Setting::OnlineNoActivityTimeout},
};

const PasswordDescriptor kNewsPassword{4896, Setting::ProfileSavePassword, Setting::ProfilePassword,
                                       Setting::ProfileUserName};
const PasswordDescriptor kPopPassword{4897, Setting::EMailSavePOPPassword, Setting::EMailPOPPassword,
                                      Setting::EMailPOPAccount};

// Start and end of the debug log happen outside any handler: the framework reports their errors.
template <typename Work>
void ReportingErrors(Work work) {
  try {
    work();
  } catch (...) {
    if (TApplication* app = GetApplicationObject()) app->HandleException(std::current_exception());
  }
}

}  // namespace

TaskMgr::TaskMgr() : newsPassword_(kNewsPassword), popPassword_(kPopPassword) {
  // -1 marks an unused place, since 0 would name the news slot.
  order_.fill(-1);
  ReportingErrors([] { StartDebugLogAtStartup(); });
}

TaskMgr::~TaskMgr() {
  // Connections go before the session that their sockets use.
  for (int slot = 0; slot < kSlotCount; ++slot) DeleteConnection(slot);
  UnloadWinsock();
  ReportingErrors([] { StopDebugLog(); });
}

bool TaskMgr::IsOnline() const {
  // Slot 4 is left out, as its work needs no server.
  for (int slot = kNewsSlot; slot <= kPrioritySlot; ++slot)
    if (connections_[slot]) return true;
  return false;
}

void TaskMgr::SetOnline(bool online, bool force) {
  if (online) {
    if (!CheckNewsServerSet()) return;
    try {
      GetConnection(kNewsSlot).Connect();
    } catch (...) {
      ReportTaskStartError(CurrentExceptionText());
    }
    return;
  }
  if (!force && HasActiveTasks(false) && !ConfirmSettingMsg(Setting::ConfirmStopTasks, kGoOffline)) return;
  DisconnectAll(false, force);
}

bool TaskMgr::StopAllTasks() {
  // The idle slot counts here because the call below closes it as well.
  if (HasActiveTasks(true) && !ConfirmSettingMsg(Setting::ConfirmStopTasks, kStopAllTasks)) return false;
  DisconnectAll(true, true);
  return true;
}

bool TaskMgr::CheckNewsServerSet() { return CheckServerSet(Setting::ServersNewsServer, kNoNewsServer); }

bool TaskMgr::CheckMailServerSet() { return CheckServerSet(Setting::ServersMailServer, kNoMailServer); }

bool TaskMgr::CheckServerSet(int settingId, int messageId) {
  // A server name of blanks only counts as missing.
  if (!TrimmedString(GetStringParam(settingId)).empty()) return true;
  ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, static_cast<UINT>(messageId));
  return false;
}

bool TaskMgr::HasActiveTasks(bool includeIdleSlot) const {
  if (HasActiveSmtpSession()) return true;
  int last = includeIdleSlot ? kIdleSlot : kPrioritySlot;
  for (int slot = 0; slot <= last; ++slot)
    if (connections_[slot] && connections_[slot]->TaskCount() > 0) return true;
  return false;
}

// Any connection object on the POP slot counts as busy, even one without tasks.
bool TaskMgr::IsCheckMailBusy() const { return errorDialogOpen_ || loading_ || connections_[kPopSlot]; }

bool TaskMgr::IsArticleListInUse(const DocId& list) const {
  for (const auto& connection : connections_)
    if (connection && connection->HoldsArticleList(list)) return true;
  return false;
}

WinSockSession* TaskMgr::StartSmtpServer() { return LoadWinsock(-1); }

void TaskMgr::SettingsChanged(const SetN& ids) {
  newsPassword_.ForgetIfChanged(ids);
  popPassword_.ForgetIfChanged(ids);
}

void TaskMgr::HandleConnectionMsg(WPARAM wParam, LPARAM lParam) {
  // Takes ownership before anything can return, so the texts are freed even for a slot out of
  // range. A wParam of 0x0203 reads as slot 3 with the code kDropConnection.
  std::unique_ptr<ErrorDisplayStrings> error(reinterpret_cast<ErrorDisplayStrings*>(lParam));
  int slot = LOBYTE(LOWORD(wParam));
  WPARAM codes = wParam & 0xFF00;
  if (slot >= kSlotCount) return;

  if (codes & kWinsockReleased) {
    // Cleared on the word of the sender and set again below if the slot's present connection is
    // still using its socket.
    needsWinsock_[slot] = false;
    if (TaskMgrX* connection = connections_[slot].get()) {
      // The message may come from a connection object already replaced by a new one of the
      // same slot; a socket in use stays, and so does WinSock.
      if (connection->IsSocketIdle())
        connection->DeleteSocket();
      else if (connection->Socket())
        needsWinsock_[slot] = true;
    }
    if (CanUnloadWinsock()) UnloadWinsock();
    return;
  }
  if (codes & kDropConnection) {
    // While loading_ is set the drop comes from a failed WinSock load, which concerns every slot,
    // not just the sender's.
    for (int i = 0; i < kSlotCount; ++i)
      if (loading_ || i == slot) DeleteConnection(i);
  }
  if (error) {
    TaskMgrX* connection = connections_[slot].get();
    // The question makes sense only when the connection survives and has queued tasks to stop.
    bool ask = !(codes & kDropConnection) && !loading_ && connection && connection->HasQueuedTasks();
    if (ShowTaskError(slot, error->when, error->reason, ask)) DeleteConnection(slot);
    error.reset();
    // Cleared only after the error was shown, so LoadWinsock answers null instead of trying again
    // while the dialog is up.
    loading_ = false;
  }
  // Looked up again, because the steps above may have deleted the connection.
  if ((codes & kStartTask) && connections_[slot]) connections_[slot]->StartNextTask();
}

void TaskMgr::RestoreConnectDlg() {
  if (connectDlgUp_ && dialogs_) dialogs_->RestoreConnectDlg();
}

void TaskMgr::DisconnectAll(bool stopOnly, bool includeIdleSlot) {
  int last = includeIdleSlot ? kIdleSlot : kPrioritySlot;
  for (int slot = 0; slot <= last; ++slot) {
    TaskMgrX* connection = connections_[slot].get();
    if (!connection) continue;
    try {
      connection->Disconnect(stopOnly);
    } catch (...) {
      // Reported per connection, so that one failure does not keep the remaining slots from
      // disconnecting.
      connection->ReportError(CurrentExceptionText());
    }
  }
}

TaskMgrX& TaskMgr::GetConnection(int slot) {
  // The checked access makes kNoSlot throw instead of reaching past the array.
  std::unique_ptr<TaskMgrX>& connection = connections_.at(slot);
  if (!connection) {
    const SlotRow& row = kSlots[slot];
    connection = std::make_unique<TaskMgrX>(*this, slot, row.service, row.hostSetting, row.idleDisconnectSetting,
                                            row.idleTimeoutSetting);
  }
  return *connection;
}

bool TaskMgr::QueueOnSlot(int slot, std::unique_ptr<Task> task) {
  try {
    GetConnection(slot).QueueTask(std::move(task));
    return true;
  } catch (...) {
    ReportTaskStartError(CurrentExceptionText());
    return false;
  }
}

// A priority request waits behind an earlier priority request on slot 0 rather than opening a
// second connection for it.
int TaskMgr::ChooseRetrieveSlot(bool priority) const {
  const TaskMgrX* news = connections_[kNewsSlot].get();
  bool second = priority && news && GetIntParam(Setting::OnlineEnablePriorityTask) != 0 && news->LacksPriorityTask();
  return second ? kPrioritySlot : kNewsSlot;
}

// The first caller builds the session, the spare socket and perhaps the SMTP server; later callers
// just get the session. A call that arrives during the load gets null.
WinSockSession* TaskMgr::LoadWinsock(int slot) {
  if (loading_) return nullptr;
  if (!session_) {
    if (slot >= 0) GetConnection(slot).SetStatusMsg(kLoadingWinsock, -1, false, false);
    if (dialogs_) dialogs_->OpenConnectDlg();
    connectDlgUp_ = true;
    loading_ = true;
    auto closeDialog = [this] {
      connectDlgUp_ = false;
      if (dialogs_) dialogs_->CloseConnectDlg();
    };
    try {
      session_ = std::make_unique<WinSockSession>(kWinsockVersion);
      // Must exist before the SMTP server is created, because ServicePort looks up the port
      // through it.
      spareSocket_ = std::make_unique<WinSocket>(*session_, WinSocket::kTcp);
      closeDialog();
      // The SMTP server reports under the POP slot, so it is not started while a POP connection
      // holds that slot.
      if (!connections_[kPopSlot] && mail_ && mail_->OnWinsockLoaded())
        smtpServer_ = mail_->CreateSmtpServer(*this, kPopSlot, *session_, ServicePort(kSmtpServer));
    } catch (...) {
      // The loading flag stays set: the drop message that follows deletes every connection.
      UnloadWinsock();
      closeDialog();
      throw;
    }
    loading_ = false;
  }
  // Records the need before the slot has a socket; otherwise CanUnloadWinsock could let the
  // session go in between.
  if (slot >= 0) needsWinsock_[slot] = true;
  return session_.get();
}

void TaskMgr::UnloadWinsock() {
  // The server and the spare socket are both built on the session, so they are destroyed first.
  smtpServer_.reset();
  spareSocket_.reset();
  session_.reset();
}

// Never while a connection still has a socket in the session.
bool TaskMgr::CanUnloadWinsock() const {
  if (!session_ || HasActiveSmtpSession()) return false;
  for (int slot = 0; slot < kSlotCount; ++slot)
    if (needsWinsock_[slot] || (connections_[slot] && connections_[slot]->Socket())) return false;
  // The mail manager can keep WinSock loaded even when no slot needs it.
  return !(mail_ && mail_->NeedsWinsock());
}

void TaskMgr::PostTaskError(int slot, bool drop, const std::string& when, const std::string& reason) {
  auto* strings = new ErrorDisplayStrings{when, reason};
  // Once posted, the texts belong to HandleConnectionMsg; if posting fails they are still ours to
  // delete.
  if (!PostConnectionMsg(slot, drop ? kDropConnection : kStartTask, reinterpret_cast<LPARAM>(strings))) delete strings;
}

bool TaskMgr::PostConnectionMsg(int slot, WPARAM code, LPARAM lParam) {
  TWindow* main = GetMainWindow();
  if (!main || !main->GetHandle()) return false;
  // Code and slot share the word: 0x100 with slot 2 gives 0x102. Slot -1 becomes 255, which
  // HandleConnectionMsg ignores.
  return PostMessage(main->GetHandle(), WM_TASKMGR, code | static_cast<WPARAM>(slot & 0xFF), lParam) != FALSE;
}

// A configured port other than the default always wins.
WORD TaskMgr::ServicePort(const ServiceDesc& service) {
  auto port = static_cast<WORD>(GetIntParam(service.portSetting));
  if (port == 0) port = service.defaultPort;
  WORD result = HostToNetShort(port);
  // For NNTP, a setting of 0 or 119 leads to the lookup, while 8119 skips it. If the lookup
  // throws, the default port stands.
  if (port == service.defaultPort && spareSocket_) {
    try {
      WORD named = 0;
      spareSocket_->GetServByName(service.service, "tcp", named);
      // Taken over without conversion, as the services database already gives network byte order.
      result = named;
    } catch (...) {
    }
  }
  return result;
}

DWORD TaskMgr::TimeoutMs(int settingId) { return static_cast<DWORD>(static_cast<LONG>(GetIntParam(settingId)) * 1000); }

bool TaskMgr::NewsPassword(std::string& password) { return newsPassword_.Get(dialogs_, password); }

bool TaskMgr::PopPassword(std::string& password) { return popPassword_.Get(dialogs_, password); }

bool TaskMgr::HasActiveSmtpSession() const { return smtpServer_ && smtpServer_->HasActiveSession(); }

void TaskMgr::DeleteConnection(int slot) {
  connections_[slot].reset();
  // Takes the slot out of the status line's order, so the line is not handed back to a deleted
  // connection.
  RemoveFromOrder(slot);
}

TaskMgr& GetTaskMgr() { return *runTaskMgr; }
void SetRunTaskMgr(TaskMgr* tasks) { runTaskMgr = tasks; }

Document* TaskMgrIndexEntry::CreateDocument(DocMgr&, const DocId&) { return new TaskMgr; }
