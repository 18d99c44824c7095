/*
 * Checks the order in which posted and sent messages reach a window procedure. LoggingProc adds
 * entries to the shared gLog, and the tests compare that log after pumping the queue. The fixture
 * empties the log and makes a new window before each test, then destroys the window and drains the
 * queue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/windows.h"
#include "tests/support/message_pump.h"

namespace {

std::vector<std::string> gLog;

LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Keeps creation, destruction and other system messages out of the log.
  if (msg < WM_USER) return DefWindowProc(hwnd, msg, wParam, lParam);
  // WM_USER + 1 with wParam 7 is logged as "m1:7".
  gLog.push_back("m" + std::to_string(msg - WM_USER) + ":" + std::to_string(wParam));
  switch (msg - WM_USER) {
    case 1:  // posts inside its handler, then sends
      PostMessage(hwnd, WM_USER + 2, wParam, 0);
      SendMessage(hwnd, WM_USER + 3, wParam, 0);
      gLog.push_back("end1:" + std::to_string(wParam));
      break;
    case 4:  // a nested pump inside a handler
      PostMessage(hwnd, WM_USER + 5, 0, 0);
      PumpWaitingMessages();
      gLog.push_back("pumped");
      break;
  }
  return 0;
}

class MessageOrder : public testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    WNDCLASS wc;
    wc.lpfnWndProc = LoggingProc;
    wc.lpszClassName = "OrderTest";
    RegisterClass(&wc);
    hwnd = CreateWindow("OrderTest", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
  }
  void TearDown() override {
    DestroyWindow(hwnd);
    PumpWaitingMessages();
  }
  HWND hwnd = nullptr;
};

TEST_F(MessageOrder, PostRunsAfterTheHandlerAndSendRunsAtOnce) {
  PostMessage(hwnd, WM_USER + 1, 7, 0);
  PostMessage(hwnd, WM_USER + 1, 8, 0);
  EXPECT_TRUE(gLog.empty()) << "a post must not run inside PostMessage";
  PumpWaitingMessages();
  // Both m1 posts were queued before the pump, so the m2 posted by the first handler lands behind
  // m1:8. Each m3 stands between its m1 and end1 because SendMessage returns only after the
  // handler has run.
  EXPECT_EQ(gLog, (std::vector<std::string>{"m1:7", "m3:7", "end1:7", "m1:8", "m3:8", "end1:8", "m2:7", "m2:8"}));
}

TEST_F(MessageOrder, NestedPumpRunsPostsOfItsOwnHandler) {
  PostMessage(hwnd, WM_USER + 4, 0, 0);
  PostMessage(hwnd, WM_USER + 6, 0, 0);
  PumpWaitingMessages();
  // m6 was already waiting when the handler of m4 posted m5, so the nested pump delivers m6 first.
  // It empties the queue before "pumped" is logged.
  EXPECT_EQ(gLog, (std::vector<std::string>{"m4:0", "m6:0", "m5:0", "pumped"}));
}

TEST_F(MessageOrder, PostsFlowWithoutAPumpInTheRunningLoop) {
  PostMessage(hwnd, WM_USER + 6, 1, 0);
  PostMessage(hwnd, WM_USER + 6, 2, 0);
  EXPECT_TRUE(PumpMessagesUntil([] { return gLog.size() == 2; }));
  EXPECT_EQ(gLog, (std::vector<std::string>{"m6:1", "m6:2"}));
}

TEST_F(MessageOrder, PostToAMissingWindowFailsAndAPostToADestroyedOneIsDropped) {
  EXPECT_FALSE(PostMessage(reinterpret_cast<HWND>(0x42), WM_USER + 6, 0, 0));
  PostMessage(hwnd, WM_USER + 6, 0, 0);
  DestroyWindow(hwnd);
  PumpWaitingMessages();
  EXPECT_TRUE(gLog.empty());
}

TEST_F(MessageOrder, PeekMessageFiltersAndRemoves) {
  PostMessage(hwnd, WM_USER + 6, 1, 0);
  PostMessage(hwnd, WM_USER + 9, 2, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_USER + 9, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  // The first peek skipped the older m6 and removed the only match, so the same filter now finds
  // nothing.
  EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_USER + 9, WM_USER + 9, PM_NOREMOVE));
  // PM_NOREMOVE leaves m6 queued for the pump below.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 6);
  PumpWaitingMessages();
  EXPECT_EQ(gLog, (std::vector<std::string>{"m6:1"}));
}

}  // namespace
