/*
 * One shared function pointer decides, at each reading, which clock answers.
 */
#include "online/task_clock.h"

#include "platform/win/win_timer.h"

namespace {

DWORD (*installed)() = nullptr;

}  // namespace

DWORD TaskClock::Now() { return installed ? installed() : GetTickCount(); }

void TaskClock::Set(DWORD (*now)()) { installed = now; }
