/*
 * Keeps one hook for the whole process and puts each question about a file change to it, or grants
 * the change in full while the hook is empty.
 */
#include "platform/win/write_fault_test_hook.h"

#include <utility>

namespace {
// Built on first use, so a call made while other statics are still being constructed finds it
// ready.
WriteFaultHook& Hook() {
  static WriteFaultHook hook;
  return hook;
}
}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) { Hook() = std::move(hook); }

std::size_t AllowedWriteBytes(std::size_t n) { return Hook() ? Hook()(n) : n; }

bool FileChangeAllowed() { return AllowedWriteBytes(1) == 1; }
