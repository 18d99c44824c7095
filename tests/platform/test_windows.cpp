/*
 * Creates and destroys the test windows and routes their messages. The window procedure is static
 * and finds its object through gCurrent, so one TestWindows at a time can be in use. A message is
 * logged first if asked for, then offered to handle, then painted if it is WM_PAINT, and otherwise
 * goes to DefWindowProc.
 */
#include "tests/platform/test_windows.h"

#include <algorithm>

namespace {
TestWindows* gCurrent = nullptr;
constexpr const char* kDoubleClass = "KolviTestWindow";
constexpr const char* kPlainClass = "KolviTestPlainWindow";
}  // namespace

TestWindows::TestWindows(std::set<UINT> logged) : logged_(std::move(logged)) {
  gCurrent = this;
  for (const char* name : {kDoubleClass, kPlainClass}) {
    WNDCLASS existing;
    // Classes outlive the object that registered them, so later tests in the process find them
    // here.
    if (GetClassInfo(nullptr, name, &existing)) continue;
    WNDCLASS wc;
    // This compares pointers, which works because the loop takes its names from the same
    // constants.
    wc.style = name == kDoubleClass ? CS_DBLCLKS : 0;
    wc.lpfnWndProc = &TestWindows::Proc;
    wc.lpszClassName = name;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
  }
}

TestWindows::~TestWindows() {
  // The test's handlers may capture locals that are already gone; destruction needs neither.
  handle = nullptr;
  paint = nullptr;
  // Children are created after their parents, so going backwards destroys them first; IsWindow
  // skips windows that a test already destroyed.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if (IsWindow(*it)) DestroyWindow(*it);
  // Messages left over from the destruction still run while gCurrent points to this object.
  Pump();
  gCurrent = nullptr;
}

HWND TestWindows::Top(int x, int y, int width, int height, DWORD style) {
  HWND hwnd = CreateWindow(kDoubleClass, "Test", style, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
  windows_.push_back(hwnd);
  Pump();
  return hwnd;
}

HWND TestWindows::Child(HWND parent, int x, int y, int width, int height, DWORD style, bool doubleClicks) {
  HWND hwnd = CreateWindow(doubleClicks ? kDoubleClass : kPlainClass, "", style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(windows_.size() + 100)), nullptr, nullptr);
  windows_.push_back(hwnd);
  Pump();
  return hwnd;
}

std::vector<UINT> TestWindows::MessagesOf(HWND hwnd) const {
  std::vector<UINT> out;
  for (const LoggedMessage& m : log)
    if (m.hwnd == hwnd) out.push_back(m.msg);
  return out;
}

LRESULT TestWindows::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TestWindows* self = gCurrent;
  if (self && self->logged_.count(msg)) self->log.push_back({hwnd, msg, wParam, lParam});
  LRESULT result = 0;
  if (self && self->handle && self->handle(hwnd, msg, wParam, lParam, result)) return result;
  if (msg == WM_PAINT && self && self->paint) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    self->paint(hwnd, dc, ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void Pump() {
  for (int i = 0; i < 3; ++i) PumpWaitingMessages();
}
