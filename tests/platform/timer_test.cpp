/*
 * Checks timers that post WM_TIMER to a window, timers that call a procedure, and the millisecond
 * tick counter. The window procedure and the callback count into globals, which SetUp resets, and
 * the tests pump messages until the counts are reached.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/win/windows.h"
#include "tests/support/message_pump.h"

namespace {

int gTimerMessages = 0;
UINT gLastId = 0;

LRESULT TimerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_TIMER) {
    ++gTimerMessages;
    gLastId = static_cast<UINT>(wParam);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

int gCallbacks = 0;
void Callback(HWND, UINT msg, UINT, DWORD) {
  if (msg == WM_TIMER) ++gCallbacks;
}

class Timers : public testing::Test {
 protected:
  void SetUp() override {
    gTimerMessages = 0;
    gCallbacks = 0;
    WNDCLASS wc;
    wc.lpfnWndProc = TimerProc;
    wc.lpszClassName = "TimerTest";
    RegisterClass(&wc);
    hwnd = CreateWindow("TimerTest", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(hwnd);
    PumpWaitingMessages();
  }
  HWND hwnd = nullptr;
};

TEST_F(Timers, WindowTimerPostsWmTimerWithItsId) {
  ASSERT_EQ(SetTimer(hwnd, 17, 10, nullptr), 17u);
  EXPECT_TRUE(PumpMessagesUntil([] { return gTimerMessages >= 3; }));
  EXPECT_EQ(gLastId, 17u);
  EXPECT_TRUE(KillTimer(hwnd, 17));
  int seen = gTimerMessages;
  // Sixty milliseconds are six periods of this timer, enough for one that was still running to
  // show itself.
  PumpMessagesFor(60);
  EXPECT_EQ(gTimerMessages, seen);
  EXPECT_FALSE(KillTimer(hwnd, 17));
}

TEST_F(Timers, TimerWithoutWindowCallsItsProcedure) {
  // Without a window the requested id is not used, so the returned one is needed to kill the
  // timer.
  UINT id = SetTimer(nullptr, 0, 10, Callback);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(PumpMessagesUntil([] { return gCallbacks >= 2; }));
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST(TickCount, AdvancesInMilliseconds) {
  DWORD a = GetTickCount();
  usleep(20000);
  DWORD b = GetTickCount();
  // The sleep lasts at least 20 ms, but each reading is cut to whole milliseconds, so 19 can
  // appear.
  EXPECT_GE(b - a, 19u);
  EXPECT_LT(b - a, 1000u);
  TIMERINFO info;
  ASSERT_TRUE(TimerCount(&info));
  EXPECT_GE(info.dwmsSinceStart - b, 0u);
  // The subtraction is unsigned: a reading earlier than b would wrap to a huge number and fail
  // here.
  EXPECT_LT(info.dwmsSinceStart - b, 1000u);
}

}  // namespace
