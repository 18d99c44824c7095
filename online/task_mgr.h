// The one object through which the program asks for online work: a document (kind 20666) that
// the application keeps for the whole run. It owns five connection slots with their queues,
// decides which slot a task goes to, loads WinSock with the first connection and unloads it when
// nothing needs it, holds the remembered passwords, shares the status line and task pane among
// the slots, and receives WM_USER+17, by which connections ask for what must not happen inside
// their own calls: start the next task, delete the connection, release WinSock, show an error.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "foundation/current_exception_text.h"
#include "online/password_state.h"
#include "online/retrieve_files_info.h"
#include "online/task.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/document.h"

class ConnectionDialogs;
class LocalSmtpServer;
class MailMgrLink;
class SetN;
class TaskMgrX;
class WinSockSession;
class WinSocket;

// A service a slot connects to: its name in the services database, the setting of its port and
// the port used when that setting is 0.
struct ServiceDesc {
  const char* service;
  WORD portSetting;
  WORD defaultPort;
};

// The two texts of an error that a connection posts with WM_USER+17; the task manager frees them.
struct ErrorDisplayStrings {
  std::string when;
  std::string reason;
};

// The private message of the connections (0x411): wParam the slot in its low byte and a set of
// codes in its high byte, lParam 0 or an ErrorDisplayStrings. Always posted to the main window.
constexpr UINT WM_TASKMGR = WM_USER + 17;

class TaskMgr : public Document {
 public:
  static constexpr int kSlotCount = 5;
  enum Slot { kNewsSlot, kMailSlot, kPopSlot, kPrioritySlot, kIdleSlot, kNoSlot };
  // The codes of WM_TASKMGR, already in the high byte.
  static constexpr WPARAM kStartTask = 0x100;
  static constexpr WPARAM kDropConnection = 0x200;
  static constexpr WPARAM kWinsockReleased = 0x400;

  TaskMgr();
  ~TaskMgr() override;

  // Entry points of the commands and the documents.
  // A connection object exists in one of slots 0 to 3.
  bool IsOnline() const;
  // The Online command: on, the news connection opens and stays idle after the greeting; off,
  // after the question when tasks are running (none with the force flag, which also stops the
  // slot without server), every connection disconnects.
  void SetOnline(bool online, bool force);
  // The Stop All Tasks command: after the question when tasks are running, idle open
  // connections stay open and every other one is closed with its tasks; false when declined.
  bool StopAllTasks();
  // The server setting is not blank, else a message box says so and the answer is false.
  bool CheckNewsServerSet();
  bool CheckMailServerSet();
  // True when the local SMTP server has an active session or a connection of slots 0 to 3 (and
  // 4 when asked) has tasks.
  bool HasActiveTasks(bool includeIdleSlot) const;
  bool IsCheckMailBusy() const;
  // A running or queued task of any slot works on the article list (by its database id).
  bool IsArticleListInUse(const DocId& list) const;
  // Loads WinSock for no slot, which brings up the local SMTP server when the mail manager
  // wants it; the session, or null while it is being loaded.
  WinSockSession* StartSmtpServer();
  // WM_USER+16: the passwords whose settings are among the ids are forgotten.
  void SettingsChanged(const SetN& ids);
  void HandleConnectionMsg(WPARAM wParam, LPARAM lParam);
  // Runs the connections' idle work and refreshes the task pane; true while more idle work waits.
  bool IdleAction();
  void RestoreConnectDlg();

  // The online work of the documents and commands; each is true when queued (a missing server
  // or an exception has then been reported).
  bool QueueNewGroupsTask(bool forceFullList, int mergeMode);
  bool QueueNewArticlesTask(int mode, const SetN& records);
  bool QueueRetrieveBodiesTask(const DocId& list, const SetN& positions, bool priority);
  // With needsServer on slot 0, else on slot 4, which never connects.
  bool QueueRetrieveFilesTask(const DocId& list, bool needsServer, bool launch, RetrieveFilesInfo info);
  bool QueuePostArticleTask(LONG index);
  bool QueueSendMailTask(LONG index);
  // Idle open connections send "QUIT" (or, with the stop-only flag, stay open); every other one
  // is closed at once and loses its tasks.
  void DisconnectAll(bool stopOnly, bool includeIdleSlot);

  // Services of the connections and tasks.
  // The slot's connection, built with the slot's server, service and idle settings when absent.
  TaskMgrX& GetConnection(int slot);
  TaskMgrX* Connection(int slot) const { return connections_[slot].get(); }
  // Queues the task on the slot's connection; an exception deletes the task, is shown as a
  // start error and gives false.
  bool QueueOnSlot(int slot, std::unique_ptr<Task> task);
  bool QueueOnNewsConnection(std::unique_ptr<Task> task) { return QueueOnSlot(kNewsSlot, std::move(task)); }
  // The connection for a body retrieval: the second news connection (slot 3, built when
  // absent) only when the request has priority, slot 0 exists and is busy with something other
  // than a priority retrieval, and Online/EnablePriorityTask is on; else slot 0.
  int ChooseRetrieveSlot(bool priority) const;

  // The session, loaded for the slot (-1 for none) when absent; null while WinSock is being
  // loaded for somebody else. A failure to load throws, leaving the loading flag set so that
  // the drop message that follows deletes every connection.
  WinSockSession* LoadWinsock(int slot);
  // Deletes the local SMTP server, the spare socket and the session, in that order.
  void UnloadWinsock();
  WinSockSession* Session() const { return session_.get(); }

  void PostStartTask(int slot) { PostConnectionMsg(slot, kStartTask, 0); }
  void PostDropConnection(int slot) { PostConnectionMsg(slot, kDropConnection, 0); }
  void PostWinsockReleased(int slot) { PostConnectionMsg(slot, kWinsockReleased, 0); }
  // Posts copies of both texts; with the drop flag the connection is deleted, else its next
  // task starts once the error has been shown.
  void PostTaskError(int slot, bool drop, const std::string& when, const std::string& reason);
  // False when there is no main window to receive it.
  bool PostConnectionMsg(int slot, WPARAM code, LPARAM lParam);

  // The port in network byte order: the setting's value, or the default when it is 0; the
  // default is taken from the services database when it names the service. Needs the session.
  WORD ServicePort(const ServiceDesc& service);
  // The Timing setting's seconds as milliseconds.
  static DWORD TimeoutMs(int settingId);

  // Whether news commands may be sent before the replies to earlier ones have arrived; off for
  // the rest of the run once a connection failed with such replies outstanding.
  bool MayPipeline() const { return !pipeliningRefused_; }
  void RefusePipelining() { pipeliningRefused_ = true; }

  bool NewsPassword(std::string& password);
  bool PopPassword(std::string& password);
  void ForgetNewsPassword() { newsPassword_.Forget(); }
  void ForgetPopPassword() { popPassword_.Forget(); }
  bool HasActiveSmtpSession() const;

  // The errors: shown one at a time, never from a socket or timer handler. True when the user
  // chose to stop the remaining tasks; an error that comes while one is shown is only logged.
  bool ShowTaskError(int slot, const std::string& when, const std::string& reason, bool ask);
  void ReportTaskStartError(const std::string& text);

  // The status line, shared by the slots: the slot that reported last owns it, except that a
  // running progress is not interrupted by another slot's plain text; a slot that finishes
  // hands it back to the one active before it. Percent -1 for none.
  void SetStatus(int slot, const std::string& text, int percent, bool remove, bool noLog);
  // One line of the log: to the debug log when it is open, and to the log window (the views'
  // notification 20668).
  void LogLine(int slot, const std::string& text);
  void LogLinesReceived(int slot, DWORD count);
  static bool IsVerboseLog();

  // What the status line and the task pane show now.
  const std::string& StatusLineText() const { return shownText_; }
  int StatusLinePercent() const { return shownPercent_; }
  const std::string& TaskPaneText() const { return paneText_; }

  // The plug-in points of the dialog toolkit and the mail manager (not owned).
  void SetDialogs(ConnectionDialogs* dialogs) { dialogs_ = dialogs; }
  void SetMailLink(MailMgrLink* mail) { mail_ = mail; }

 private:
  static const char* Tag(int slot);
  static bool CheckServerSet(int settingId, int messageId);
  void DeleteConnection(int slot);
  void RemoveFromOrder(int slot);
  void MoveToFront(int slot);
  void ShowStatus(const std::string& text);
  bool CanUnloadWinsock() const;

  std::unique_ptr<WinSockSession> session_;
  std::unique_ptr<WinSocket> spareSocket_;
  std::array<int, kSlotCount> order_;
  int shownPercent_ = -1;
  std::string shownText_;
  std::array<std::unique_ptr<TaskMgrX>, kSlotCount> connections_;
  std::array<bool, kSlotCount> needsWinsock_{};
  PasswordState newsPassword_;
  PasswordState popPassword_;
  std::unique_ptr<LocalSmtpServer> smtpServer_;
  int lastTaskCount_ = -1;
  bool lastOnline_ = false;
  std::string paneText_;
  bool loading_ = false;
  bool connectDlgUp_ = false;
  bool errorDialogOpen_ = false;
  bool pipeliningRefused_ = false;
  ConnectionDialogs* dialogs_ = nullptr;
  MailMgrLink* mail_ = nullptr;
};

// The run's task manager, installed by the application object for its lifetime.
TaskMgr& GetTaskMgr();
void SetRunTaskMgr(TaskMgr* tasks);

// The factory of the task-manager document.
class TaskMgrIndexEntry : public DocIndexEntry {
 public:
  TaskMgrIndexEntry() : DocIndexEntry(kTaskMgrDocKind) {}
  Document* CreateDocument(DocMgr& manager, const DocId& id) override;
};
