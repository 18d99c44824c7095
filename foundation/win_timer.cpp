/*
 * Shares one platform timer among all registered WinTimer objects. Constructing the first starts
 * it and removing the last stops it; in between, each tick makes WinTimerProc offer every
 * registered timer the chance to fire through FireIfDue.
 */
#include "foundation/win_timer.h"

#include <algorithm>
#include <memory>

#include "foundation/xerror.h"
#include "platform/win/win_timer.h"

namespace {

constexpr UINT kTickMs = 1000;
constexpr int kNoTimersAvailable = 4291;

struct TimerState {
  TimerState() { timers.reserve(29); }
  std::vector<WinTimer*> timers;
  UINT id = 0;
  bool busy = false;
};

// Holding the state by pointer lets Remove and TimerId test for it without creating it, and lets
// ResetWinTimerStatics discard it.
std::unique_ptr<TimerState>& StatePtr() {
  static std::unique_ptr<TimerState> state;
  return state;
}

TimerState& State() {
  if (!StatePtr()) StatePtr() = std::make_unique<TimerState>();
  return *StatePtr();
}

bool IsRegistered(const TimerState& s, const WinTimer* timer) {
  return std::find(s.timers.begin(), s.timers.end(), timer) != s.timers.end();
}

}  // namespace

WinTimer::WinTimer(std::uint16_t ms) : interval(ms), due(0) {
  if (interval == 0) throw XError(kLocTimerIntervalZero, -1);
  due = GetTickCount() + interval;
  WinTimerStatics::Add(this);
}

WinTimer::~WinTimer() { WinTimerStatics::Remove(this); }

void WinTimer::OnTimer(DWORD) {}

void WinTimer::ResetDue() { due = GetTickCount() + interval; }

// The next due time counts from the tick count read before the handler ran, and missed periods are
// not made up. With an interval of 1500 and due 5000, firing at 5600 sets 7100.
void WinTimer::FireIfDue() {
  DWORD now = GetTickCount();
  if (!IsDue(now, due)) return;
  OnTimer(now);
  due = now + interval;
}

void WinTimerStatics::Add(WinTimer* timer) {
  TimerState& s = State();
  if (s.id == 0) {
    s.id = SetTimer(nullptr, 0, kTickMs, WinTimerProc);
    // Throws before the list is touched, so a timer whose construction fails is not left
    // registered.
    if (s.id == 0) throw XError(kLocNoWindowsTimer, kNoTimersAvailable);
  }
  if (!IsRegistered(s, timer)) s.timers.push_back(timer);
}

void WinTimerStatics::Remove(WinTimer* timer) {
  if (!StatePtr()) return;
  TimerState& s = State();
  s.timers.erase(std::remove(s.timers.begin(), s.timers.end(), timer), s.timers.end());
  if (s.timers.empty() && s.id != 0) {
    KillTimer(nullptr, s.id);
    s.id = 0;
  }
}

UINT WinTimerStatics::TimerId() { return StatePtr() ? StatePtr()->id : 0; }

void WinTimerProc(HWND, UINT, UINT, DWORD) {
  TimerState& s = State();
  // A handler that runs a nested message loop (a dialog, a message box) must not fire the
  // timers again inside it.
  if (s.busy) return;
  s.busy = true;
  // Clears the flag even when a handler throws; otherwise no timer would fire again.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{s.busy};
  // A handler may create or destroy timers: walk a copy, skipping those gone meanwhile.
  std::vector<WinTimer*> snapshot = s.timers;
  // The check compares addresses only, so a destroyed timer is not dereferenced. Timers created
  // during this pass wait for a later tick.
  for (WinTimer* timer : snapshot)
    if (IsRegistered(s, timer)) timer->FireIfDue();
}

// Drops the registrations but not the timers themselves, which their creators still own; their
// destructors then find nothing to remove.
void ResetWinTimerStatics() {
  if (!StatePtr()) return;
  if (StatePtr()->id != 0) KillTimer(nullptr, StatePtr()->id);
  StatePtr().reset();
}
