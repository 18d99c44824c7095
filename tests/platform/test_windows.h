// Demonstration windows for the window-layer tests: top-level and child windows of two classes
// (with and without CS_DBLCLKS) whose procedure logs the messages a test asks for, paints with
// a function the test gives, and leaves the rest to DefWindowProc.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "platform/win/windows.h"

struct LoggedMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class TestWindows {
 public:
  explicit TestWindows(std::set<UINT> logged = {});
  ~TestWindows();
  TestWindows(const TestWindows&) = delete;
  TestWindows& operator=(const TestWindows&) = delete;

  HWND Top(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE);
  HWND Child(HWND parent, int x, int y, int width, int height, DWORD style = WS_CHILD | WS_VISIBLE,
             bool doubleClicks = true);

  // Messages logged so far (of the asked kinds), and those of one window.
  std::vector<LoggedMessage> log;
  std::vector<UINT> MessagesOf(HWND hwnd) const;
  void ClearLog() { log.clear(); }

  // Called for WM_PAINT between BeginPaint and EndPaint.
  std::function<void(HWND, HDC, const PAINTSTRUCT&)> paint;
  // Called first for every message; answering true means handled (with result).
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handle;

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  std::set<UINT> logged_;
  std::vector<HWND> windows_;
};

// Runs every waiting event and message, paints included.
void Pump();
