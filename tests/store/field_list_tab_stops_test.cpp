/*
 * Has the tab stops set on a window whose procedure records them, and expects 50 and 90.
 */
#include "store/field_list_tab_stops.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win/windows.h"

namespace {

std::vector<int> gStops;

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == LB_SETTABSTOPS) {
    // wParam is the number of stops and lParam points to them. They are copied because the
    // sender's array need not outlive the message.
    const int* stops = reinterpret_cast<const int*>(lParam);
    gStops.assign(stops, stops + wParam);
    return TRUE;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

TEST(FieldListTabStopsTest, TwoStopsInDialogUnits) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &RecordingProc;
  wc.lpszClassName = "KolviTabStopList";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND list = CreateWindow("KolviTabStopList", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  SetFieldListTabStops(list);
  EXPECT_EQ(gStops, (std::vector<int>{50, 90}));
  DestroyWindow(list);
}
