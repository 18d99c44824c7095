/*
 * Installs a write hook for the object's lifetime that counts the steps and passes only those
 * before the chosen one whole.
 */
#include "tests/support/crash_at_step.h"

#include "platform/win/write_fault_test_hook.h"

CrashAtStep::CrashAtStep(int step, bool cutWrite) : step(step), cutWrite(cutWrite) {
  SetWriteFaultHook([this](std::size_t n) -> std::size_t {
    const int at = seen++;
    if (at < this->step) return n;
    // With cutWrite, 100 bytes at the chosen step become 50; a single byte there, and everything
    // later, becomes 0.
    return at == this->step && this->cutWrite && n > 1 ? n / 2 : 0;
  });
}

CrashAtStep::~CrashAtStep() { SetWriteFaultHook(nullptr); }
