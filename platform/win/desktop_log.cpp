/*
 * Keeps one shared DesktopLog, made on first use; resetting empties it in place.
 */
#include "platform/win/desktop_test_hook.h"

DesktopLog& HeadlessDesktopLog() {
  static DesktopLog log;
  return log;
}

void ResetDesktopLog() { HeadlessDesktopLog() = DesktopLog(); }
