/*
 * Pumps messages in rounds a millisecond apart until a condition holds or a deadline passes. The
 * deadline is on the steady clock, so changes of the system time do not move it.
 */
#include "tests/support/message_pump.h"

#include <chrono>
#include <thread>

#include "platform/win/windows.h"

bool PumpMessagesUntil(const std::function<bool()>& done, int limitMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    PumpWaitingMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PumpMessagesFor(int ms) {
  PumpMessagesUntil([] { return false; }, ms);
}

void DropPendingQuit() {
  MSG quit;
  // The filter takes quit messages only and leaves the others in the queue.
  while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}
