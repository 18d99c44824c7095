/*
 * Runs one QTimer for each pair of window and id, and turns its expiry into a queued WM_TIMER
 * message. The callback is not called here but travels in the message's lParam. Setting a pair
 * again reuses its timer, and killing it also withdraws its waiting message. The tick count is
 * separate and reads the system's monotonic clock.
 */
#include <QTimer>

#include <time.h>

#include <map>
#include <utility>

#include "platform/win/message_queue_internal.h"
#include "platform/win/window_record.h"

namespace {

struct TimerKey {
  HWND hwnd;
  UINT id;
  auto operator<=>(const TimerKey&) const = default;
};

struct Timers {
  std::map<TimerKey, QTimer*> active;
  UINT nextWindowlessId = 0x7000;
  bool shutdownRegistered = false;
};

Timers& TheTimers() {
  static Timers timers;
  return timers;
}

bool IsTimerMessage(const MSG& m, HWND hwnd, UINT id) {
  return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id;
}

void Expired(HWND hwnd, UINT id, TIMERPROC proc) {
  if (hwnd && !IsWindow(hwnd)) {
    KillTimer(hwnd, id);
    return;
  }
  // At most one message per timer waits in the queue, so a slow reader does not face a backlog.
  if (AnyQueuedMessage([&](const MSG& m) { return IsTimerMessage(m, hwnd, id); })) return;
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = WM_TIMER;
  msg.wParam = id;
  msg.lParam = reinterpret_cast<LPARAM>(proc);
  EnqueueMessage(msg);
}

}  // namespace

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
  Timers& t = TheTimers();
  if (hwnd && !IsWindow(hwnd)) return 0;
  if (!hwnd) {
    do {
      // A timer without a window gets a new id whatever the caller passed, the first being 0x7001.
      // The loop passes over 0, which means failure, and ids still in use.
      id = ++t.nextWindowlessId;
    } while (id == 0 || t.active.count({nullptr, id}));
  }
  // The flag is cleared at shutdown, so a later SetTimer registers the clean-up again.
  if (!t.shutdownRegistered) {
    t.shutdownRegistered = true;
    AtPlatformShutdown([] {
      Timers& timers = TheTimers();
      for (auto& [key, timer] : timers.active) delete timer;
      timers.active.clear();
      timers.shutdownRegistered = false;
    });
  }
  QTimer*& timer = t.active[{hwnd, id}];
  if (!timer) timer = new QTimer;
  // Without this a timer set again would also fire its earlier connection, with the old callback.
  timer->disconnect();
  QObject::connect(timer, &QTimer::timeout, [hwnd, id, proc] { Expired(hwnd, id, proc); });
  timer->start(static_cast<int>(elapseMs == 0 ? 1 : elapseMs));
  // A window's timer with id 0 is answered as 1, since 0 means failure, but it stays stored under
  // 0.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  Timers& t = TheTimers();
  auto it = t.active.find({hwnd, id});
  // Done even when no timer is found, so no message for the pair stays queued.
  RemoveQueuedMessages([&](const MSG& m) { return IsTimerMessage(m, hwnd, id); });
  if (it == t.active.end()) return FALSE;
  QTimer* timer = it->second;
  t.active.erase(it);
  // The timer may be the one whose expiry is running right now.
  timer->stop();
  timer->deleteLater();
  return TRUE;
}

DWORD GetTickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  auto ms = static_cast<unsigned long long>(now.tv_sec) * 1000ULL + static_cast<unsigned long long>(now.tv_nsec / 1000000);
  // The cast keeps the low bits, so the count wraps round to 0; unsigned subtraction still gives
  // the right interval across one wrap.
  return static_cast<DWORD>(ms);
}

DWORD GetCurrentTime() { return GetTickCount(); }

BOOL TimerCount(TIMERINFO* info) {
  if (!info || info->dwSize < sizeof(TIMERINFO)) return FALSE;
  info->dwmsSinceStart = GetTickCount();
  info->dwmsThisVM = info->dwmsSinceStart;
  return TRUE;
}
