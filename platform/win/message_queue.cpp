#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <utility>
#include <memory>
#include <vector>

#include "platform/win/message_queue_internal.h"
#include "platform/win/window_record.h"
#include "platform/win/win_input.h"
#include "platform/win/window_host.h"

namespace {

// A posted function travels as a message of the layer's own, lParam pointing at it.
constexpr UINT kCallbackMessage = 0xBFF2;

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

void DispatchOneQueued();
void RunIdle();

// Receives the one wake-up event that stands for "the queue is not empty" in Qt's event queue,
// so that posted messages interleave with input and timers and flow in every nested loop.
class QueueWaker : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() != kWakeEvent) return QObject::event(e);
    DispatchOneQueued();
    return true;
  }
};

struct QueueState {
  std::deque<MSG> queue;
  bool wakePending = false;
  QueueWaker* waker = nullptr;
  QTimer* idleTimer = nullptr;
  std::vector<QEventLoop*> loops;
  std::vector<int> loopResults;
  bool quitPending = false;
  int quitCode = 0;
  // The session is ending: nested loops end at once until the outermost one has returned.
  bool sessionEnding = false;
  int pumping = 0;
  bool inIdle = false;
  long idleCount = 0;
  MessageHook hook = nullptr;
  MessageHook dialogHook = nullptr;
  IdleHandler idle = nullptr;
  ExceptionSink sink = nullptr;
  DWORD messageTime = 0;
  std::vector<void (*)()> shutdown;
  int held = 0;  // while input is pulled in for a peek, nothing queued runs
};

QueueState& State() {
  static QueueState state;
  return state;
}

void EnsureQtSide() {
  QueueState& s = State();
  if (s.waker) return;
  s.waker = new QueueWaker;
  s.idleTimer = new QTimer;
  s.idleTimer->setInterval(0);
  QObject::connect(s.idleTimer, &QTimer::timeout, [] { RunIdle(); });
  AtPlatformShutdown([] {
    QueueState& st = State();
    delete st.idleTimer;
    delete st.waker;
    st.idleTimer = nullptr;
    st.waker = nullptr;
    st.wakePending = false;
  });
}

void Wake() {
  QueueState& s = State();
  if (s.wakePending || s.queue.empty()) return;
  EnsureQtSide();
  s.wakePending = true;
  QCoreApplication::postEvent(s.waker, new QEvent(kWakeEvent));
}

void EndOutermostLoop() {
  QueueState& s = State();
  if (s.loops.size() == 1 && s.quitPending) s.loops.front()->exit(s.quitCode);
}

// Takes the front message; a WM_QUIT becomes pending for the outermost loop.
void TakeAndRun(MSG msg) {
  QueueState& s = State();
  if (msg.message == WM_QUIT && !msg.hwnd) {
    s.quitPending = true;
    s.quitCode = static_cast<int>(msg.wParam);
    EndOutermostLoop();
    return;
  }
  if (msg.message == kCallbackMessage && !msg.hwnd) {
    std::unique_ptr<std::function<void()>> function(reinterpret_cast<std::function<void()>*>(msg.lParam));
    RunGuarded(*function);
    return;
  }
  if (msg.hwnd && !IsWindow(msg.hwnd)) return;
  RunGuarded([&] { RouteMessage(msg); });
  NoteMessageActivity();
}

void DispatchOneQueued() {
  QueueState& s = State();
  s.wakePending = false;
  if (s.queue.empty() || s.held) return;
  MSG msg = s.queue.front();
  s.queue.pop_front();
  // The next message must be able to run in a loop that this one's handler may open.
  Wake();
  TakeAndRun(msg);
}

void RunIdle() {
  QueueState& s = State();
  if (!s.idle || s.inIdle || s.pumping || s.held || !s.queue.empty()) return;
  s.inIdle = true;
  bool more = false;
  RunGuarded([&] { more = s.idle(s.idleCount++); });
  s.inIdle = false;
  if (!more && s.idleTimer) s.idleTimer->stop();
}

bool Matches(const MSG& msg, HWND hwnd, UINT first, UINT last) {
  if (hwnd && msg.hwnd != hwnd) return false;
  if (first == 0 && last == 0) return true;
  return msg.message >= first && msg.message <= last;
}

}  // namespace

void EnqueueMessage(const MSG& msg) {
  QueueState& s = State();
  s.queue.push_back(msg);
  s.queue.back().time = GetTickCount();
  Wake();
}

bool AnyQueuedMessage(const std::function<bool(const MSG&)>& match) {
  for (const MSG& m : State().queue)
    if (match(m)) return true;
  return false;
}

void RemoveQueuedMessages(const std::function<bool(const MSG&)>& match) {
  auto& q = State().queue;
  std::erase_if(q, match);
}

void PostCallback(std::function<void()> function) {
  MSG msg;
  msg.message = kCallbackMessage;
  msg.lParam = reinterpret_cast<LPARAM>(new std::function<void()>(std::move(function)));
  EnqueueMessage(msg);
}

void HoldQueuedDispatch(bool hold) {
  QueueState& s = State();
  s.held += hold ? 1 : -1;
  if (s.held == 0) Wake();
}

bool IsQueuedDispatchHeld() { return State().held > 0; }

void NoteMessageActivity() {
  QueueState& s = State();
  s.idleCount = 0;
  if (!s.idle) return;
  EnsureQtSide();
  if (!s.idleTimer->isActive()) s.idleTimer->start();
}

void AtPlatformShutdown(void (*function)()) { State().shutdown.push_back(function); }

void RunPlatformShutdown() {
  auto& list = State().shutdown;
  while (!list.empty()) {
    auto f = list.back();
    list.pop_back();
    f();
  }
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !record->proc) return 0;
  return record->proc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !IsWindow(hwnd)) return FALSE;
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  EnqueueMessage(msg);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  MSG msg;
  msg.message = WM_QUIT;
  msg.wParam = static_cast<WPARAM>(exitCode);
  EnqueueMessage(msg);
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlags) {
  QueueState& s = State();
  auto& q = s.queue;
  // Mouse input waiting in the toolkit counts as waiting messages, as on Windows.
  bool wantsMouse = (first == 0 && last == 0) || (first <= WM_MOUSELAST && last >= WM_MOUSEFIRST);
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = q.begin(); it != q.end(); ++it) {
      if (!Matches(*it, hwnd, first, last)) continue;
      if (msg) *msg = *it;
      if (removeFlags & PM_REMOVE) q.erase(it);
      return TRUE;
    }
    if (pass == 0 && (!wantsMouse || !PullPendingInput())) break;
  }
  if (s.quitPending && !hwnd && Matches(MSG{nullptr, WM_QUIT, 0, 0, 0, {}}, nullptr, first, last)) {
    if (msg) {
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->wParam = static_cast<WPARAM>(s.quitCode);
    }
    if (removeFlags & PM_REMOVE) {
      s.quitPending = false;
      // Taken outside every loop, the quit of an ended session leaves nothing to unwind.
      if (s.loops.empty()) s.sessionEnding = false;
    }
    return TRUE;
  }
  return FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  QueueState& s = State();
  DWORD savedTime = std::exchange(s.messageTime, msg->time);
  LRESULT result = 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), GetTickCount());
  } else if (msg->hwnd) {
    result = SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  }
  s.messageTime = savedTime;
  return result;
}

DWORD GetMessageTime() { return State().messageTime; }

void RouteMessage(MSG& msg) {
  QueueState& s = State();
  if (s.hook && s.hook(msg)) return;
  if (s.dialogHook && s.dialogHook(msg)) return;
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

MessageHook SetMessageHook(MessageHook hook) { return std::exchange(State().hook, hook); }

void SetDialogMessageHook(MessageHook hook) { State().dialogHook = hook; }

int RunMessageLoop() {
  QueueState& s = State();
  EnsureQtSide();
  QEventLoop loop;
  s.loops.push_back(&loop);
  const bool nested = s.loops.size() > 1;
  int result = s.quitCode;
  if (nested && s.sessionEnding) {
    result = IDCANCEL;
  } else if (nested || !s.quitPending) {
    // An outermost loop that starts with a WM_QUIT pending ends at once.
    Wake();
    NoteMessageActivity();
    result = loop.exec();
  }
  s.loops.pop_back();
  if (s.loops.empty()) {
    if (s.quitPending) result = s.quitCode;
    s.quitPending = false;
    s.sessionEnding = false;
  }
  EndOutermostLoop();
  return result;
}

void EndAllMessageLoops(int exitCode) {
  QueueState& s = State();
  s.sessionEnding = true;
  s.quitPending = true;
  s.quitCode = exitCode;
  // Each loop returns once those inside it have: the nested ones as if cancelled.
  for (std::size_t i = 0; i < s.loops.size(); ++i) s.loops[i]->exit(i == 0 ? exitCode : IDCANCEL);
}

void EndMessageLoop(int result) {
  QueueState& s = State();
  if (!s.loops.empty()) s.loops.back()->exit(result);
}

int MessageLoopDepth() { return static_cast<int>(State().loops.size()); }

void PumpWaitingMessages() {
  QueueState& s = State();
  ++s.pumping;
  // Qt's own events first (input, paint, sockets), then every queued message, including those
  // posted meanwhile, until the queue is empty. A WM_QUIT only becomes pending: the outermost
  // loop ends on it once the pump has returned.
  do {
    // Events posted before the handler that pumps began (a WM_PAINT that is due) wait in the
    // toolkit's queue until something new is posted; they are due here as well.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!s.queue.empty()) {
      MSG msg = s.queue.front();
      s.queue.pop_front();
      TakeAndRun(msg);
    }
  } while (!s.queue.empty());
  --s.pumping;
}

bool IsQuitPending() { return State().quitPending; }

IdleHandler SetIdleHandler(IdleHandler handler) {
  IdleHandler old = std::exchange(State().idle, handler);
  if (handler) NoteMessageActivity();
  return old;
}

ExceptionSink SetExceptionSink(ExceptionSink sink) { return std::exchange(State().sink, sink); }

void ReportException(std::exception_ptr error) {
  ExceptionSink sink = State().sink;
  try {
    if (sink) {
      sink(error);
      return;
    }
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Unhandled exception in a message handler: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "Unhandled exception in a message handler\n");
  }
}
