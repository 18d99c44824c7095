/*
 * Sets up a task manager for a test and drives it without real dialogs, mail or time. The
 * constructor opens the manager through a log view, then gives it the fakes and hooks it to the
 * main window, which hands on the messages it receives. A test task's life runs from its
 * registered starter to the reply handler, which ends the task and posts the start of the next
 * one. The clock and the task counters are shared by the whole process, so each new fixture sets
 * them afresh.
 */
#include "tests/online/task_mgr_fixture.h"

#include <algorithm>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_clock.h"
#include "tests/support/message_pump.h"

namespace {

DWORD testClock = 0;

constexpr TaskMgrX::State kTestReplyState = TaskMgrX::State::WaitingForNewGroups;

// With sends off, the slot enters the reply state with no command behind it, so the task stays
// current until the test fails it or disconnects.
void StartTestTask(TaskMgrX& c) {
  ++TestTask::started;
  if (TestTask::sends)
    c.SendCommand("TEST", kTestReplyState, false);
  else
    c.SetState(kTestReplyState);  // busy until the test ends it
}

void InTestReply(TaskMgrX& c, TaskMgrX::Input input) {
  if (input == TaskMgrX::RESPONSE) {
    TestTask::lastReply = c.ReplyLine();
    ++TestTask::finished;
    c.DeleteCurrentTask();
    c.SetState(TaskMgrX::State::Idle);
    // The next start is posted, not called, so a test has to pump messages before the following
    // task runs.
    c.Owner().PostStartTask(c.Slot());
  } else if (input != TaskMgrX::OPDONE) {
    TestTask::codeAtFailure = c.ReplyCode();
    c.FailToIdle();
  }
}

}  // namespace

bool FakeDialogs::RunPasswordDlg(const PasswordDescriptor&, std::string& password) {
  ++passwordPrompts;
  if (passwords.empty()) return false;
  password = passwords.front();
  passwords.pop_front();
  return true;
}

int FakeDialogs::RunTaskErrorDlg(const std::string& when, const std::string& reason, bool ask) {
  errors.push_back({when, reason, ask});
  if (whileErrorShown) {
    // The callback is moved out and cleared before it runs, so an error dialog opened from inside
    // it records its error but doesn't run the work again.
    auto work = std::move(whileErrorShown);
    whileErrorShown = nullptr;
    work();
  }
  return errorAnswer;
}

std::unique_ptr<LocalSmtpServer> FakeMail::CreateSmtpServer(TaskMgr&, int slot, WinSockSession&, WORD) {
  serverSlot = slot;
  return std::make_unique<FakeSmtpServer>(sessionActive);
}

// The previous handler and starter are kept for the destructor, because both registrations outlive
// the fixture.
TestDialogue::TestDialogue()
    : previousHandler_(TaskMgrX::RegisterStateHandler(kTestReplyState, InTestReply)),
      previousStarter_(TaskMgrX::RegisterTaskStarter(TestTask::kKind, StartTestTask)) {
  TestTask::aborted = TestTask::started = TestTask::finished = 0;
  TestTask::sends = true;
  TestTask::lastReply.clear();
  TestTask::codeAtFailure = 0xFFFF;
}

TestDialogue::~TestDialogue() {
  TaskMgrX::RegisterStateHandler(kTestReplyState, previousHandler_);
  TaskMgrX::RegisterTaskStarter(TestTask::kKind, previousStarter_);
}

class TaskMgrFixture::MainWin : public TWindow {
 public:
  MainWin() : TWindow(nullptr) {}
  LRESULT EvTaskMgrMsg(WPARAM wParam, LPARAM lParam) {
    // The message's strings are on the heap. Once mgr is null nobody else takes them, so they are
    // freed here.
    if (mgr)
      mgr->HandleConnectionMsg(wParam, lParam);
    else
      delete reinterpret_cast<ErrorDisplayStrings*>(lParam);
    return 0;
  }
  LRESULT EvNewMail(WPARAM wParam, LPARAM) {
    if (newMail) newMail->push_back(static_cast<unsigned>(wParam));
    return 0;
  }
  TaskMgr* mgr = nullptr;
  std::vector<unsigned>* newMail = nullptr;
  DECLARE_RESPONSE_TABLE(MainWin);
};
DEFINE_RESPONSE_TABLE(TaskMgrFixture::MainWin, TWindow,
                      Response::Message<&TaskMgrFixture::MainWin::EvTaskMgrMsg>(WM_TASKMGR),
                      Response::Message<&TaskMgrFixture::MainWin::EvNewMail>(WM_USER + 22))

class TaskMgrFixture::LogView : public View {
 public:
  LogView(DocMgr& manager, std::vector<std::string>& lines) : View(manager, DocId::MakeTaskMgr()), lines_(lines) {}
  void Notify(WORD code, WORD, LPARAM value) override {
    if (code == kNotifyLogLine) lines_.push_back(reinterpret_cast<const char*>(value));
  }

 private:
  std::vector<std::string>& lines_;
};

TaskMgrFixture::TaskMgrFixture() : app(std::make_unique<TApplication>("tasktest")) {
  testClock = 1000000;
  TaskClock::Set(&FakeNow);
  window = new MainWin;
  app->SetMainWindow(window);
  window->Create();
  docMgr.RegisterDocType(new TaskMgrIndexEntry);
  view = std::make_unique<LogView>(docMgr, logLines);
  mgr = static_cast<TaskMgr*>(view->GetDocument());
  mgr->SetDialogs(&dialogs);
  mgr->SetMailLink(&mail);
  window->mgr = mgr;
  window->newMail = &newMailCounts;
}

TaskMgrFixture::~TaskMgrFixture() {
  // Cleared before the view goes, so messages delivered by the pump below free their strings
  // instead of reaching the manager.
  window->mgr = nullptr;
  view.reset();
  PumpMessagesFor(20);
  app.reset();
  TaskClock::Set(nullptr);
}

bool TaskMgrFixture::Logged(const std::string& text) const {
  return std::find(logLines.begin(), logLines.end(), text) != logLines.end();
}

std::string TaskMgrFixture::LogText() const {
  std::string all;
  for (const auto& line : logLines) all += line + "\n";
  return all;
}

void TaskMgrFixture::UseNewsServer(WORD port) {
  SetStringParam(Setting::ServersNewsServer, "127.0.0.1");
  // The setting is signed: port 50000 is stored as -15536 and gives 50000 again when converted
  // back to WORD.
  SetIntParam(Setting::ServersNNTPPort, static_cast<std::int16_t>(port));
}

DWORD TaskMgrFixture::FakeNow() { return testClock; }
void TaskMgrFixture::SetClock(DWORD ms) { testClock = ms; }
void TaskMgrFixture::AdvanceClock(DWORD ms) { testClock += ms; }
DWORD TaskMgrFixture::Clock() { return testClock; }

void TaskMgrFixture::Tick(int slot) {
  // Connection() may answer null, and a slot without a connection is simply not ticked.
  if (TaskMgrX* connection = mgr->Connection(slot)) connection->OnTimer(testClock);
}
