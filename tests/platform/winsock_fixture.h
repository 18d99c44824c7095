// A test of the layer's "winsock.dll": the module loaded and started, its exports bound by name as
// the program binds them, and a hidden window that records every message posted to it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win/windows.h"
#include "platform/win/winsock/winsock.h"

using WinSockApi = WinSockFunctionTable;

// Binds every export; false when one is missing.
bool BindWinSockApi(HINSTANCE module, WinSockApi& api);

struct PostedMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class WinSockTest : public ::testing::Test {
 protected:
  static constexpr UINT kLookupMsg = WM_USER + 12;
  static constexpr UINT kSelectMsg = WM_USER + 13;
  static constexpr LONG kAllEvents = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

  void SetUp() override;
  void TearDown() override;

  SOCKADDR_IN Loopback(std::uint16_t port) const;
  // A stream socket with every event selected to the window.
  SOCKET SelectedStream();
  // A selected stream socket whose connect to 127.0.0.1:port has been started.
  SOCKET StartConnect(std::uint16_t port);
  // The events of one socket that have arrived, in order.
  std::vector<PostedMessage> EventsOf(SOCKET s, LONG event) const;
  int CountEvents(SOCKET s, LONG event) const { return static_cast<int>(EventsOf(s, event).size()); }
  // Pumps until the socket has had `count` such events (bounded); answers whether it has.
  bool AwaitEvents(SOCKET s, LONG event, int count = 1, int limitMs = 3000);

  WinSockApi ws{};
  HINSTANCE module = nullptr;
  HWND window = nullptr;
  std::vector<PostedMessage> messages;
};
