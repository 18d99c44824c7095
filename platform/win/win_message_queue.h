// Sending and posting messages, the application's message queue and its loops. Everything runs
// on one thread: SendMessage calls the window procedure at once; PostMessage queues the message
// and it runs after the current handler has returned, in the order of posting.
#pragma once

#include <exception>

#include "platform/win/windows.h"

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Fails (FALSE) for a window that does not exist; a null window posts to the queue itself, and
// such a message reaches only the application's message hook.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Ends the outermost message loop with the exit code, once every message posted before it ran.
void PostQuitMessage(int exitCode);

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
// Looks at the queue without waiting: the first message for the window (any when null) whose
// number lies in [first, last] (any when both are 0).
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlags);
LRESULT DispatchMessage(const MSG* msg);
DWORD GetMessageTime();

// Gives a message to the application's message hook (pre-processing, accelerators, dialog keys)
// and, when the hook leaves it, translates keys into characters and dispatches it. Queued messages and the input of the widget layer
// take this path.
void RouteMessage(MSG& msg);
// The application's message hook; it answers true when it consumed the message.
using MessageHook = bool (*)(MSG& msg);
MessageHook SetMessageHook(MessageHook hook);

// Runs a message loop until EndMessageLoop ends it, or, for the outermost loop, until WM_QUIT;
// returns the loop's result. A WM_QUIT that arrives in a nested loop waits for the outermost one.
int RunMessageLoop();
// Ends the innermost running loop with the result.
void EndMessageLoop(int result);
// The end of the session: every running loop ends, the nested ones (modal dialogs and boxes) with
// IDCANCEL as if dismissed and the outermost one with the exit code; a nested loop started before
// the outermost one has returned ends at once with IDCANCEL.
void EndAllMessageLoops(int exitCode);
int MessageLoopDepth();
// Handles every waiting message and input event without waiting for more; stops at WM_QUIT,
// which stays pending for the outermost loop.
void PumpWaitingMessages();
// True once WM_QUIT has been taken from the queue and not yet ended the outermost loop.
bool IsQuitPending();

// Called whenever the queue and the input have run dry, with the number of calls since the last
// message; while it answers true it is called again.
using IdleHandler = bool (*)(long idleCount);
IdleHandler SetIdleHandler(IdleHandler handler);

// The exception boundary: nothing that a handler throws may escape into the event loop.
// Every entry from the event loop into the program goes through RunGuarded.
using ExceptionSink = void (*)(std::exception_ptr error);
ExceptionSink SetExceptionSink(ExceptionSink sink);
void ReportException(std::exception_ptr error);
template <class F>
void RunGuarded(F&& f) {
  try {
    f();
  } catch (...) {
    ReportException(std::current_exception());
  }
}
