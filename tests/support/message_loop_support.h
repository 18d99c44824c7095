// Running the message loop in tests, always with a time bound.
#pragma once

#include <functional>

#include "platform/win/windows.h"

// Handles messages, timers and input until done() holds or the time is up; answers done().
bool RunMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Handles messages for the given time.
void RunMessagesFor(DWORD ms);
// Takes away the quit message that a closed main window leaves, which would end every later loop
// and dialog at once (so that a test could pass without doing anything).
void DropPendingQuit();
