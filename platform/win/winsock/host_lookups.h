// WinSock's asynchronous host lookups: each runs on a worker thread of its own; the answer is
// copied into the caller's buffer and posted to the caller's window on the program's thread.
// The message carries the task handle in wParam and WSAMAKEASYNCREPLY (length, error) in lParam;
// a buffer that is too small gives WSAENOBUFS with the length it would need.
#pragma once

#include <memory>

#include "platform/win/winsock/winsock_codes.h"

class HostLookups {
 public:
  HostLookups();
  // Outstanding lookups are forgotten: their answers are dropped when they arrive.
  ~HostLookups();
  HostLookups(const HostLookups&) = delete;
  HostLookups& operator=(const HostLookups&) = delete;

  // A task handle, or null with the WinSock error set.
  HANDLE ByName(HWND hwnd, UINT message, const char* name, char* buffer, int length);
  HANDLE ByAddress(HWND hwnd, UINT message, DWORD address, char* buffer, int length);
  // 0, or SOCKET_ERROR with WSAEINVAL for a handle that is not outstanding.
  int Cancel(HANDLE task);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
