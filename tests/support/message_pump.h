// Running the program's messages from a test, always bounded in time.
#pragma once

#include <functional>

// Handles waiting messages, timers and input until the condition holds or the time is up;
// answers the condition.
bool PumpMessagesUntil(const std::function<bool()>& done, int limitMs = 5000);
// Handles messages for the given time, to show what arrives (or that nothing more does).
void PumpMessagesFor(int ms);
// Takes away the quit message that a closed main window leaves, which would end every later loop
// and dialog at once (so that a test could pass without doing anything).
void DropPendingQuit();
