// The layer's "winsock.dll": WinSock 1.1 over POSIX IPv4 sockets. The program reaches it only as
// a loaded module (LoadLibrary, GetProcAddress by the names below); this header gives the types,
// constants and signatures of its exports.
//
// Sockets never block: every call answers at once, WSAEWOULDBLOCK where WinSock 1.1 would wait,
// and WSAIsBlocking is always false. Events chosen with WSAAsyncSelect arrive as posted window
// messages and are re-enabled as WinSock 1.1 does it: FD_READ after recv, FD_ACCEPT after accept,
// FD_WRITE after a send that answered WSAEWOULDBLOCK (and once after connecting or accepting),
// FD_CONNECT and FD_CLOSE once; FD_CLOSE only after every received byte has been read.
// Host lookups run on worker threads; their results are posted like events.
//
// Not to be included together with the POSIX socket headers, whose macros use the same names.
#pragma once

#include "platform/win/windows.h"
#include "platform/win/winsock/winsock_codes.h"

constexpr const char* kWinSockModuleName = "winsock.dll";

constexpr WORD WINSOCK_VERSION = MAKEWORD(1, 1);
constexpr int WSADESCRIPTION_LEN = 256;
constexpr int WSASYS_STATUS_LEN = 128;
constexpr int MAXGETHOSTSTRUCT = 1024;

constexpr int AF_UNSPEC = 0;
constexpr int AF_INET = 2;
constexpr int PF_INET = AF_INET;
constexpr int SOCK_STREAM = 1;
constexpr int SOCK_DGRAM = 2;
constexpr int IPPROTO_IP = 0;
constexpr int IPPROTO_TCP = 6;
constexpr int IPPROTO_UDP = 17;

constexpr DWORD INADDR_ANY = 0x00000000;
constexpr DWORD INADDR_LOOPBACK = 0x7F000001;  // host byte order
constexpr DWORD INADDR_NONE = 0xFFFFFFFF;

constexpr int SOL_SOCKET = 0xFFFF;
constexpr int SO_REUSEADDR = 0x0004;
constexpr int SO_KEEPALIVE = 0x0008;
constexpr int SO_LINGER = 0x0080;
constexpr int SO_DONTLINGER = 0xFF7F;  // the complement of SO_LINGER in WinSock's 16-bit int
constexpr int SO_SNDBUF = 0x1001;
constexpr int SO_RCVBUF = 0x1002;
constexpr int TCP_NODELAY = 0x0001;

constexpr int MSG_OOB = 0x1;
constexpr int MSG_PEEK = 0x2;

constexpr LONG FIONREAD = static_cast<LONG>(0x4004667Fu);
constexpr LONG FIONBIO = static_cast<LONG>(0x8004667Eu);
constexpr LONG SIOCATMARK = static_cast<LONG>(0x40047307u);

struct IN_ADDR {
  DWORD s_addr;  // network byte order
};

struct SOCKADDR {
  WORD sa_family;
  char sa_data[14];
};

struct SOCKADDR_IN {
  short sin_family;
  WORD sin_port;  // network byte order
  IN_ADDR sin_addr;
  char sin_zero[8];
};
static_assert(sizeof(SOCKADDR_IN) == 16);

struct HOSTENT {
  char* h_name;
  char** h_aliases;
  short h_addrtype;
  short h_length;
  char** h_addr_list;
};

struct SERVENT {
  char* s_name;
  char** s_aliases;
  short s_port;  // network byte order
  char* s_proto;
};

struct LINGER {
  WORD l_onoff;
  WORD l_linger;
};

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  WORD iMaxSockets;
  WORD iMaxUdpDg;
  char* lpVendorInfo;
};

// Signatures of the exports, by export name.
using PFN_WSAStartup = int (*)(WORD versionRequested, WSADATA* data);
using PFN_WSACleanup = int (*)();
using PFN_WSAIsBlocking = BOOL (*)();
using PFN_WSAAsyncSelect = int (*)(SOCKET s, HWND hwnd, UINT message, LONG events);
using PFN_WSAGetLastError = int (*)();
using PFN_socket = SOCKET (*)(int family, int type, int protocol);
using PFN_setsockopt = int (*)(SOCKET s, int level, int name, const char* value, int length);
using PFN_listen = int (*)(SOCKET s, int backlog);
using PFN_accept = SOCKET (*)(SOCKET s, SOCKADDR* address, int* length);
using PFN_bind = int (*)(SOCKET s, const SOCKADDR* address, int length);
using PFN_connect = int (*)(SOCKET s, const SOCKADDR* address, int length);
using PFN_gethostname = int (*)(char* name, int length);
using PFN_getsockname = int (*)(SOCKET s, SOCKADDR* address, int* length);
using PFN_getservbyname = SERVENT* (*)(const char* name, const char* protocol);
using PFN_WSAAsyncGetHostByName = HANDLE (*)(HWND hwnd, UINT message, const char* name,
                                             char* buffer, int length);
using PFN_WSAAsyncGetHostByAddr = HANDLE (*)(HWND hwnd, UINT message, const char* address,
                                             int addressLength, int type, char* buffer,
                                             int length);
using PFN_getpeername = int (*)(SOCKET s, SOCKADDR* address, int* length);
using PFN_recv = int (*)(SOCKET s, char* buffer, int length, int flags);
using PFN_ioctlsocket = int (*)(SOCKET s, LONG command, DWORD* argument);
using PFN_WSACancelAsyncRequest = int (*)(HANDLE task);
using PFN_closesocket = int (*)(SOCKET s);
using PFN_send = int (*)(SOCKET s, const char* buffer, int length, int flags);
using PFN_htons = WORD (*)(WORD value);
using PFN_ntohs = WORD (*)(WORD value);
using PFN_inet_addr = DWORD (*)(const char* text);
using PFN_inet_ntoa = char* (*)(IN_ADDR address);

// The 26 exports that the program binds by name, in binding order.
#define KOLVI_WINSOCK_EXPORTS(X) \
  X(WSAStartup) \
  X(WSACleanup) \
  X(WSAIsBlocking) \
  X(WSAAsyncSelect) \
  X(WSAGetLastError) \
  X(socket) \
  X(setsockopt) \
  X(listen) \
  X(accept) \
  X(bind) \
  X(connect) \
  X(gethostname) \
  X(getsockname) \
  X(getservbyname) \
  X(WSAAsyncGetHostByName) \
  X(WSAAsyncGetHostByAddr) \
  X(getpeername) \
  X(recv) \
  X(ioctlsocket) \
  X(WSACancelAsyncRequest) \
  X(closesocket) \
  X(send) \
  X(htons) \
  X(ntohs) \
  X(inet_addr) \
  X(inet_ntoa)

// One pointer per export.
struct WinSockFunctionTable {
#define KOLVI_WINSOCK_SLOT(name) PFN_##name name = nullptr;
  KOLVI_WINSOCK_EXPORTS(KOLVI_WINSOCK_SLOT)
#undef KOLVI_WINSOCK_SLOT
};

// Fills the table in binding order through resolve(name), which gives an export's address or
// null; stops at the first export that is missing and answers false.
template <class Resolve>
bool BindWinSockFunctions(WinSockFunctionTable& table, Resolve&& resolve) {
#define KOLVI_WINSOCK_BIND(name)                                        \
  if ((table.name = reinterpret_cast<PFN_##name>(resolve(#name))) == nullptr) return false;
  KOLVI_WINSOCK_EXPORTS(KOLVI_WINSOCK_BIND)
#undef KOLVI_WINSOCK_BIND
  return true;
}
