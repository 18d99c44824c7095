/*
 * Drives the main window and the message loop through one global application object. The
 * constructor hooks that object into the loop's message, idle and exception handling, and the
 * destructor puts the former hooks back. Run creates the main window if there is none and then
 * loops. Windows given to Condemn are deleted later, by a posted callback, the idle step or the
 * destructor.
 */
#include "platform/framework/application.h"

#include <algorithm>
#include <utility>

#include "platform/framework/window.h"
#include "platform/win/message_queue_internal.h"

namespace {
TApplication* gApplication = nullptr;

struct SavedHooks {
  MessageHook hook;
  IdleHandler idle;
  ExceptionSink sink;
};
// There is one set of saved hooks, so the lifetimes of two application objects must not overlap:
// the second would overwrite what the first has to restore.
SavedHooks gSaved{};
}  // namespace

TApplication* GetApplicationObject() { return gApplication; }

TApplication::TApplication(const char* name) : TModule(name, false), DisplayName(name ? name : "") {
  gApplication = this;
  gSaved.hook = SetMessageHook([](MSG& msg) { return gApplication && gApplication->ProcessAppMsg(msg); });
  gSaved.idle = SetIdleHandler([](long count) { return gApplication && gApplication->IdleAction(count); });
  gSaved.sink = SetExceptionSink([](std::exception_ptr error) {
    if (gApplication) gApplication->HandleException(error);
  });
}

TApplication::~TApplication() {
  // MainWindow is emptied before the delete, so code that runs during the window's destruction no
  // longer finds it there.
  delete std::exchange(MainWindow, nullptr);
  DeleteCondemned();
  SetMessageHook(gSaved.hook);
  SetIdleHandler(gSaved.idle);
  SetExceptionSink(gSaved.sink);
  if (gApplication == this) gApplication = nullptr;
}

int TApplication::Run() {
  if (!MainWindow) {
    InitApplication();
    InitInstance();
  }
  Status = MessageLoop();
  return TermInstance(Status);
}

void TApplication::InitApplication() {}

void TApplication::InitInstance() {
  InitMainWindow();
  if (!MainWindow) return;
  if (!MainWindow->Create()) {
    // The non-zero Status makes MessageLoop return at once, and Run hands it to TermInstance as
    // the result.
    Status = ErrorCode(-1);
    return;
  }
  MainWindow->Show(CmdShow);
}

void TApplication::InitMainWindow() {}

int TApplication::TermInstance(int status) { return status; }

bool TApplication::CanClose() { return !MainWindow || MainWindow->CanClose(); }

bool TApplication::IdleAction(long idleCount) {
  DeleteCondemned();
  return MainWindow && MainWindow->HWindow && MainWindow->IdleAction(idleCount);
}

// The climb stops at a window without WS_CHILD, because GetParent would return a popup's owner
// there. From the window object found, the message goes up the Parent chain until one takes it.
bool TApplication::ProcessAppMsg(MSG& msg) {
  // A control without a window object of its own starts at the nearest one above it.
  HWND start = msg.hwnd;
  while (start && !TWindow::GetWindowPtr(start) && (::GetWindowLong(start, GWL_STYLE) & WS_CHILD)) start = ::GetParent(start);
  for (TWindow* w = TWindow::GetWindowPtr(start); w; w = w->Parent)
    if (w->HWindow && w->PreProcessMsg(msg)) return true;
  return false;
}

int TApplication::ErrorCode(int code) { return code; }

int TApplication::MessageLoop() {
  if (Status != 0) return Status;
  return RunMessageLoop();
}

void TApplication::PumpWaitingMessages() { ::PumpWaitingMessages(); }

int TApplication::BeginModal(TWindow*) { return RunMessageLoop(); }

void TApplication::EndModal(int result) { EndMessageLoop(result); }

TWindow* TApplication::SetMainWindow(TWindow* window) { return std::exchange(MainWindow, window); }

void TApplication::Condemn(TWindow* window) {
  if (!window || std::find(Condemned.begin(), Condemned.end(), window) != Condemned.end()) return;
  if (window == MainWindow) MainWindow = nullptr;
  // Out of its parent's children, so that the parent's death does not delete it twice.
  window->DetachFromParent();
  Condemned.push_back(window);
  // One callback serves all windows condemned before it runs.
  if (DeleteScheduled) return;
  DeleteScheduled = true;
  PostCallback([] {
    if (gApplication) gApplication->DeleteCondemned();
  });
}

void TApplication::DeleteCondemned() {
  DeleteScheduled = false;
  // Taken off the list before the delete, and the list tested afresh each time, because a
  // destructor may condemn further windows.
  while (!Condemned.empty()) {
    TWindow* w = Condemned.back();
    Condemned.pop_back();
    delete w;
  }
}

void TApplication::HandleException(std::exception_ptr error) {
  int result = 0;
  // Rethrowing sorts the error by type; what is not a TXOwl is wrapped in one, so that Unhandled
  // decides in each case. A non-zero answer ends the message loop with that code.
  try {
    std::rethrow_exception(error);
  } catch (TXOwl& x) {
    result = x.Unhandled(this, 0);
  } catch (const std::exception& e) {
    TXOwl x(e.what());
    result = x.Unhandled(this, 0);
  } catch (...) {
    TXOwl x(IDS_UNHANDLEDXMSG);
    result = x.Unhandled(this, 0);
  }
  if (result != 0) ::PostQuitMessage(result);
}
