/*
 * Pumps messages in rounds a millisecond apart until a condition holds or the time is up.
 */
#include "tests/support/message_loop_support.h"

#include <unistd.h>

bool RunMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    PumpWaitingMessages();
    if (done()) return true;
    // The unsigned difference stays right when the tick count wraps. Testing done() first gives
    // even a timeout of 0 one full round.
    if (GetTickCount() - start >= timeoutMs) return false;
    usleep(1000);
  }
}

void RunMessagesFor(DWORD ms) {
  RunMessagesUntil([] { return false; }, ms);
}

void DropPendingQuit() {
  MSG quit;
  while (PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}
