// The time during which WinSock is loaded: the library "winsock.dll" loaded and bound by name,
// WinSock started, and a hidden window that hands every WinSock notification to its socket and
// polls the sockets every 5 seconds. Also the texts of WinSock's error codes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win/windows.h"
#include "platform/win/winsock/winsock.h"

class TModule;
class WinSocket;
class WinSockSessionX;

// The functions of "winsock.dll" that the program calls; one table for the whole process,
// filled while a session exists.
using WinSockBinding = WinSockFunctionTable;

const WinSockBinding& WinSockFunctions();

// "%s (Error %d)": the message of every WinSock failure.
constexpr int kWinSockErrorTextId = 4805;

// The private messages of the session window.
constexpr UINT WM_WINSOCK_LOOKUP = WM_USER + 12;  // wParam task handle, lParam WinSock's reply
constexpr UINT WM_WINSOCK_SELECT = WM_USER + 13;  // wParam socket, lParam event | error << 16
constexpr UINT WM_WINSOCK_RESULT = WM_USER + 14;  // wParam socket, lParam operation | error << 16
constexpr UINT WM_WINSOCK_DELETE = WM_USER + 15;  // lParam the object to delete

class WinSockSession {
 public:
  // Loads and starts WinSock (the task manager asks for version 1.1, 0x0101). A library that
  // cannot be loaded throws the framework's TXInvalidModule, a missing function XError 4793, a
  // failing start XError 4805 with the text of its code.
  explicit WinSockSession(WORD version);
  // Every socket must have been destroyed before.
  virtual ~WinSockSession();
  WinSockSession(const WinSockSession&) = delete;
  WinSockSession& operator=(const WinSockSession&) = delete;

  // Called after a socket joined or left the session.
  virtual void OnSocketAdded() {}
  virtual void OnSocketRemoved() {}

  void AddSocket(WinSocket* socket);
  void RemoveSocket(WinSocket* socket);
  int SocketCount() const;
  // Some socket of the session has a host lookup outstanding.
  bool IsLookupPending() const;
  HWND WindowHandle() const;

  void PostSelectMsg(SOCKET s, LPARAM lParam);
  void PostResultMsg(SOCKET s, LPARAM lParam);
  // Asks for the object's deletion after the current message.
  void PostDeleteMsg(WinSocket* object);

  // "%s (Error %d)" with the table text of the code.
  static std::string ErrorText(int code);
  // Throws XError 4805 with the ErrorText of a non-zero code.
  static void CheckError(int code);
  static void CheckLastError();
  FARPROC BindEntryPoint(const char* name);

 private:
  std::unique_ptr<TModule> library_;
  std::unique_ptr<WinSockSessionX> window_;
};

// Byte order and addresses through the bound functions.
WORD HostToNetShort(WORD value);
WORD NetToHostShort(WORD value);
std::string InetNtoa(IN_ADDR address);
// The same for an address or a port as stored (network byte order).
std::string InetNtoaString(DWORD address);
WORD NetToHostShortOf(const SOCKADDR_IN& address);
// The address a.b.c.d.
DWORD MakeInAddr(BYTE a, BYTE b, BYTE c, BYTE d);
// True when the text, after any leading blanks, tabs and "[", is a dotted address; it is stored.
bool ParseDottedAddress(const char* text, DWORD& address);

// A host's name and IPv4 address (network byte order).
struct InternetHost {
  InternetHost() = default;
  explicit InternetHost(DWORD address) : address(address) {}
  // The entry's official name and the first address of its list.
  void AssignFromHostent(const HOSTENT& entry);

  std::string name;
  DWORD address = 0;
};
