// The task manager as the application holds it, for tests: a fresh INI file, an application
// whose main window passes WM_USER+17 on, the document opened through a log view that keeps the
// log lines, dialogs and a mail manager that answer as told, a clock the test steps, and a test
// task kind with a one-command dialogue.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/connection_dialogs.h"
#include "online/mail_link.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/view.h"
#include "tests/support/ini_fixture.h"

class FakeDialogs : public ConnectionDialogs {
 public:
  struct Error {
    std::string when;
    std::string reason;
    bool ask;
  };
  bool RunPasswordDlg(const PasswordDescriptor& descriptor, std::string& password) override;
  int RunTaskErrorDlg(const std::string& when, const std::string& reason, bool ask) override;
  void OpenConnectDlg() override { ++connectDlgOpened; }
  void CloseConnectDlg() override {}
  void RestoreConnectDlg() override {}

  // The answers of the password prompts, in order; none left is a cancel.
  std::deque<std::string> passwords;
  int passwordPrompts = 0;
  std::vector<Error> errors;
  int errorAnswer = 1;
  // Runs inside the error dialog, as its modal loop would run messages.
  std::function<void()> whileErrorShown;
  int connectDlgOpened = 0;
};

class FakeSmtpServer : public LocalSmtpServer {
 public:
  explicit FakeSmtpServer(bool& active) : active_(active) {}
  bool HasActiveSession() const override { return active_; }

 private:
  bool& active_;
};

class FakeMail : public MailMgrLink {
 public:
  bool NeedsWinsock() override { return needsWinsock; }
  bool OnWinsockLoaded() override { return wantsServer; }
  std::unique_ptr<LocalSmtpServer> CreateSmtpServer(TaskMgr&, int slot, WinSockSession&, WORD) override;

  bool needsWinsock = false;
  bool wantsServer = false;
  bool sessionActive = false;
  int serverSlot = -1;
};

// A task of a kind no dialogue has: its starter sends "TEST" and the reply ends it.
class TestTask : public Task {
 public:
  static constexpr WORD kKind = 100;
  explicit TestTask(bool needsConnection = true, bool priority = false)
      : Task(kKind, needsConnection), priority_(priority) {}
  void Abort() override { ++aborted; }
  bool IsPriorityRetrieveTask() const override { return priority_; }
  static inline int aborted = 0;
  static inline int started = 0;
  static inline int finished = 0;
  // Off: the starter leaves the task current and busy without sending anything.
  static inline bool sends = true;
  static inline std::string lastReply;
  // The reply code the dialogue saw when the step failed.
  static inline WORD codeAtFailure = 0xFFFF;

 private:
  bool priority_;
};

// The test dialogue in place for one test; the state's real handler comes back afterwards.
class TestDialogue {
 public:
  TestDialogue();
  ~TestDialogue();

 private:
  TaskMgrX::StateHandler previousHandler_;
  TaskMgrX::TaskStarter previousStarter_;
};

class TaskMgrFixture {
 public:
  TaskMgrFixture();
  ~TaskMgrFixture();

  TaskMgr& Mgr() const { return *mgr; }
  DocMgr& Docs() { return docMgr; }
  // Whether a log line with this text arrived; all of them, one a line.
  bool Logged(const std::string& text) const;
  std::string LogText() const;
  // The news server at 127.0.0.1 on the port (host byte order).
  void UseNewsServer(WORD port);
  // The test clock, in milliseconds.
  static void SetClock(DWORD ms);
  static void AdvanceClock(DWORD ms);
  static DWORD Clock();
  // One tick of the slot's connection.
  void Tick(int slot);

  IniFixture ini;
  FakeDialogs dialogs;
  FakeMail mail;
  std::vector<std::string> logLines;
  // The counts of the new-mail messages (WM_USER+22) the main window received.
  std::vector<unsigned> newMailCounts;

 private:
  class MainWin;
  class LogView;
  static DWORD FakeNow();

  std::unique_ptr<TApplication> app;
  MainWin* window = nullptr;
  DocMgr docMgr;
  std::unique_ptr<View> view;
  TaskMgr* mgr = nullptr;
  TestDialogue dialogue;
};
