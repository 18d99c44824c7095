// What the layer's own parts (timers, sockets, widgets) need of the message queue beyond the
// public functions.
#pragma once

#include <functional>

#include "platform/win/windows.h"

// Appends a message to the queue without checking its window.
void EnqueueMessage(const MSG& msg);
bool AnyQueuedMessage(const std::function<bool(const MSG&)>& match);
void RemoveQueuedMessages(const std::function<bool(const MSG&)>& match);
// Tells the loop that a message from outside the queue (input, a timer) ran, so that idle
// processing starts again from a count of 0.
void NoteMessageActivity();
// While held, queued messages and idle processing wait (the window layer pulls in input for a
// peek); releasing the last hold lets them run again.
void HoldQueuedDispatch(bool hold);
bool IsQueuedDispatchHeld();
// Queues a function to run in its turn like a posted message (after the current handler).
void PostCallback(std::function<void()> function);

// The dialog manager's turn in RouteMessage: after the application's message hook, before the
// message is translated and dispatched (as a modal dialog's loop asks the dialog manager).
void SetDialogMessageHook(MessageHook hook);

// Functions that the platform runs when it shuts down, before the toolkit goes (newest first).
void AtPlatformShutdown(void (*function)());
void RunPlatformShutdown();
