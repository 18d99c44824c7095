// The sockets of the layer's "winsock.dll": WinSock handles over non-blocking POSIX sockets, and
// the watcher that turns their readiness into WSAAsyncSelect messages on the program's thread.
// Every call answers as its WinSock counterpart does: a result, or SOCKET_ERROR (INVALID_SOCKET)
// with the calling thread's WinSock error set. Addresses and ports are in network byte order.
#pragma once

#include <memory>

#include "platform/win/winsock/winsock_codes.h"

enum class SocketKind { Stream, Datagram };

// recv and send flags, with WinSock's values.
constexpr int kSocketOutOfBand = 0x1;
constexpr int kSocketPeek = 0x2;

// setsockopt's options, after the module has read WinSock's level, name and value.
enum class SocketOption { ReuseAddress, KeepAlive, NoDelay, SendBuffer, ReceiveBuffer, Linger, DontLinger };

class SocketTable {
 public:
  SocketTable();
  // Closes every socket that is still open.
  ~SocketTable();
  SocketTable(const SocketTable&) = delete;
  SocketTable& operator=(const SocketTable&) = delete;

  SOCKET Create(SocketKind kind);
  int Close(SOCKET s);
  int AsyncSelect(SOCKET s, HWND hwnd, UINT message, LONG events);
  int Bind(SOCKET s, DWORD address, WORD port);
  int Listen(SOCKET s, int backlog);
  // address and port may be null.
  SOCKET Accept(SOCKET s, DWORD* address, WORD* port);
  int Connect(SOCKET s, DWORD address, WORD port);
  int Recv(SOCKET s, char* buffer, int length, int flags);
  int Send(SOCKET s, const char* buffer, int length, int flags);
  // The local (peer false) or remote address of a socket.
  int Name(SOCKET s, bool peer, DWORD* address, WORD* port);
  // value: the flag, size or linger switch; seconds: the linger time.
  int SetOption(SOCKET s, SocketOption option, int value, int seconds);
  int SetNonBlocking(SOCKET s, bool on);
  int BytesReadable(SOCKET s, DWORD* count);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
