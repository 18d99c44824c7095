// The exports of "winsock.dll" and its registration as a module of the layer. Arguments are
// checked and WinSock's structures read and written here; the sockets themselves live in the
// socket table, the lookups in HostLookups.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/win/windows.h"
#include "platform/win/winsock/host_lookups.h"
#include "platform/win/winsock/socket_table.h"
#include "platform/win/winsock/system_names.h"
#include "platform/win/winsock/winsock.h"
#include "platform/win/winsock/winsock_errors.h"

namespace {

// This limit and the next are only reported through WSADATA; the exports below do not check
// against them.
constexpr WORD kMaxSockets = 0x7FFF;
constexpr WORD kMaxDatagram = 65467;
constexpr int kAddressLength = static_cast<int>(sizeof(SOCKADDR_IN));

// Everything that WSAStartup begins and the last WSACleanup ends.
struct Session {
  // Members are destroyed in reverse order, so the lookups end before the socket table closes its
  // sockets.
  SocketTable sockets;
  HostLookups lookups;
};

// Successful WSAStartup calls not yet matched by a WSACleanup. The session exists while this is
// above 0, so the two must change together.
int gStartups = 0;
std::unique_ptr<Session> gSession;

// For exports that return int; those that return a SOCKET set the error and answer INVALID_SOCKET
// themselves.
int Fail(int error) {
  SetWinSockLastError(error);
  return SOCKET_ERROR;
}

// The gate of the exports that need a session: on null the error is already set and the caller
// just returns its own failure value. The pointer stays owned by gSession and dangles once the
// last cleanup or an unload has run.
Session* Started() {
  if (gSession == nullptr) SetWinSockLastError(WSANOTINITIALISED);
  return gSession.get();
}

WORD SwapBytes(WORD value) {
  if constexpr (std::endian::native == std::endian::big) return value;
  // The shifts work on int, so the cast has to drop the bits above 16: 0x1234 gives 0x12 |
  // 0x123400 = 0x123412, cut to 0x3412.
  return static_cast<WORD>((value >> 8) | (value << 8));
}

// An IPv4 address in the classic dotted forms (a.b.c.d, a.b.c, a.b, a; each part decimal, octal
// with a leading 0, or hex with 0x). The text may go on after the address with anything but a
// letter, digit or dot, so that a bracketed literal such as "10.0.0.1]" reads too.
DWORD ParseInternetAddress(const char* text) {
  if (text == nullptr) return INADDR_NONE;
  std::uint64_t parts[4];
  int count = 0;
  const char* at = text;
  for (;;) {
    int base = 10;
    // The prefix is skipped and does not count as digits, so a bare "0x" fails the digits test
    // below.
    if (at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) {
      base = 16;
      at += 2;
    } else if (at[0] == '0') {
      // The 0 itself is not skipped: it is read as the first octal digit, which makes a plain "0"
      // a valid part, while "08" fails because 8 is no octal digit.
      base = 8;
    }
    std::uint64_t value = 0;
    int digits = 0;
    for (;; ++at, ++digits) {
      int digit;
      char c = *at;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else break;
      // Hex letters are recognised in each base and turned away here, so "1a" is an error and not
      // a 1 followed by other text.
      if (digit >= base) return INADDR_NONE;
      value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
      // Tested after each digit, so value never exceeds 32 bits before the next multiplication and
      // the 64-bit arithmetic cannot wrap, however long the text.
      if (value > 0xFFFFFFFFu) return INADDR_NONE;
    }
    if (digits == 0) return INADDR_NONE;
    parts[count++] = value;
    if (*at != '.') break;
    // A dot after the fourth part is refused before a fifth could be written past the end of
    // parts; "1.2.3.4." fails here too.
    if (count == 4) return INADDR_NONE;
    ++at;
  }
  char end = *at;
  if ((end >= 'a' && end <= 'z') || (end >= 'A' && end <= 'Z') || (end >= '0' && end <= '9')) return INADDR_NONE;
  // The largest value of the last part, indexed by the number of parts less one: the fewer the
  // parts, the more bytes the last one fills.
  std::uint64_t limit[4] = {0xFFFFFFFFu, 0xFFFFFFu, 0xFFFFu, 0xFFu};
  std::uint64_t host = 0;
  for (int i = 0; i < count; ++i) {
    bool last = i == count - 1;
    // Parts before the last are one byte each, placed from the top; the last takes all the
    // remaining low bits. "10.1.2" has three parts, so 2 may go up to 0xFFFF, and the result is 10
    // << 24 | 1 << 16 | 2, that is 10.1.0.2.
    if (parts[i] > (last ? limit[count - 1] : 0xFFu)) return INADDR_NONE;
    host |= last ? parts[i] : parts[i] << (24 - 8 * i);
  }
  DWORD value = static_cast<DWORD>(host);
  // Laying the bytes out from the highest down gives network order in memory on a host of either
  // byte order.
  std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                           static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  DWORD network;
  std::memcpy(&network, bytes, 4);
  return network;
}

// An IPv4 socket address given by the caller; false (error set) when it is none.
bool ReadAddress(const SOCKADDR* address, int length, DWORD& host, WORD& port) {
  // A longer length is accepted, but only the first 16 bytes are read.
  if (address == nullptr || length < kAddressLength) {
    SetWinSockLastError(WSAEFAULT);
    return false;
  }
  SOCKADDR_IN in{};
  // Copied rather than cast, so the caller's structure needs no particular alignment.
  std::memcpy(&in, address, sizeof in);
  if (in.sin_family != AF_INET) {
    SetWinSockLastError(WSAEAFNOSUPPORT);
    return false;
  }
  host = in.sin_addr.s_addr;
  port = in.sin_port;
  return true;
}

// Writes a full SOCKADDR_IN without checking, so callers must first have made sure that both
// pointers are set and that *length is at least kAddressLength. Host and port are stored as given,
// in network order.
void WriteAddress(SOCKADDR* address, int* length, DWORD host, WORD port) {
  SOCKADDR_IN in{};
  in.sin_family = AF_INET;
  in.sin_port = port;
  in.sin_addr.s_addr = host;
  std::memcpy(address, &in, sizeof in);
  *length = kAddressLength;
}

// Failures are returned as the code itself and leave the thread's error alone, unlike in the other
// exports.
int WsaStartup(WORD versionRequested, WSADATA* data) {
  BYTE major = LOBYTE(versionRequested);
  BYTE minor = HIBYTE(versionRequested);
  // The major version is in the low byte. 1.0 is refused; 1.1 and anything higher passes, so a
  // request for 2.0 succeeds and is told 1.1 in wVersion.
  if (major < 1 || (major == 1 && minor < 1)) return WSAVERNOTSUPPORTED;
  if (data == nullptr) return WSAEFAULT;
  std::memset(data, 0, sizeof *data);
  data->wVersion = WINSOCK_VERSION;
  data->wHighVersion = WINSOCK_VERSION;
  std::strcpy(data->szDescription, "WinSock 1.1 over POSIX IPv4 sockets");
  std::strcpy(data->szSystemStatus, "Running");
  data->iMaxSockets = kMaxSockets;
  data->iMaxUdpDg = kMaxDatagram;
  // Counted only after the checks, so a refused call needs no WSACleanup. Later calls share the
  // session that the first one made.
  if (gStartups++ == 0) gSession = std::make_unique<Session>();
  return 0;
}

int WsaCleanup() {
  // Without a session the count is already 0; stopping here keeps it from going negative, which
  // would make the next WSAStartup skip creating one.
  if (Started() == nullptr) return SOCKET_ERROR;
  if (--gStartups == 0) gSession.reset();
  return 0;
}

BOOL WsaIsBlocking() { return FALSE; }

int WsaAsyncSelect(SOCKET s, HWND hwnd, UINT message, LONG events) {
  Session* session = Started();
  return session ? session->sockets.AsyncSelect(s, hwnd, message, events) : SOCKET_ERROR;
}

// Does not go through Started, which would replace the error being asked for with
// WSANOTINITIALISED when there is no session.
int WsaGetLastError() { return WinSockLastError(); }

SOCKET Socket(int family, int type, int protocol) {
  Session* session = Started();
  if (session == nullptr) return INVALID_SOCKET;
  int error = 0;
  SocketKind kind = SocketKind::Stream;
  // The family is judged first, then the type, then the protocol, and the first mismatch decides
  // the error. Protocol 0 means the type's usual one; SOCK_DGRAM with IPPROTO_TCP ends as
  // WSAEPROTONOSUPPORT.
  if (family != AF_INET) {
    error = WSAEAFNOSUPPORT;
  } else if (type == SOCK_STREAM) {
    if (protocol != 0 && protocol != IPPROTO_TCP) error = WSAEPROTONOSUPPORT;
  } else if (type == SOCK_DGRAM) {
    kind = SocketKind::Datagram;
    if (protocol != 0 && protocol != IPPROTO_UDP) error = WSAEPROTONOSUPPORT;
  } else {
    error = WSAESOCKTNOSUPPORT;
  }
  if (error != 0) {
    SetWinSockLastError(error);
    return INVALID_SOCKET;
  }
  return session->sockets.Create(kind);
}

// Option values are WinSock's int, 16 bits wide in its original form and 32 bits now; both read.
bool ReadOptionValue(const char* value, int length, int& result) {
  // Sign-extended, so the bytes FF FF give -1. Lengths 0, 1 and 3 match neither form and fail with
  // WSAEFAULT; above 4, only the first four bytes count.
  if (value != nullptr && length == 2) {
    std::int16_t narrow;
    std::memcpy(&narrow, value, 2);
    result = narrow;
    return true;
  }
  if (value != nullptr && length >= 4) {
    std::int32_t wide;
    std::memcpy(&wide, value, 4);
    result = wide;
    return true;
  }
  SetWinSockLastError(WSAEFAULT);
  return false;
}

int SetSockOpt(SOCKET s, int level, int name, const char* value, int length) {
  Session* session = Started();
  if (session == nullptr) return SOCKET_ERROR;
  SocketOption option;
  // Taken before the other options because its value is a LINGER structure, which ReadOptionValue
  // would misread as a single int.
  if (level == SOL_SOCKET && name == SO_LINGER) {
    if (value == nullptr || length < static_cast<int>(sizeof(LINGER))) return Fail(WSAEFAULT);
    LINGER linger;
    std::memcpy(&linger, value, sizeof linger);
    return session->sockets.SetOption(s, SocketOption::Linger, linger.l_onoff, linger.l_linger);
  }
  if (level == SOL_SOCKET) {
    switch (name) {
      case SO_REUSEADDR: option = SocketOption::ReuseAddress; break;
      case SO_KEEPALIVE: option = SocketOption::KeepAlive; break;
      case SO_SNDBUF: option = SocketOption::SendBuffer; break;
      case SO_RCVBUF: option = SocketOption::ReceiveBuffer; break;
      case SO_DONTLINGER:
      // The complement in a 32-bit int is 0xFFFFFF7F, a different number from the 16-bit form
      // 0xFF7F, so both need a label.
      case ~SO_LINGER: option = SocketOption::DontLinger; break;
      default: return Fail(WSAENOPROTOOPT);
    }
  } else if (level == IPPROTO_TCP && name == TCP_NODELAY) {
    option = SocketOption::NoDelay;
  } else {
    // An unknown option of a known level is WSAENOPROTOOPT; an unknown level is WSAEINVAL.
    return Fail(level == IPPROTO_TCP ? WSAENOPROTOOPT : WSAEINVAL);
  }
  int flag;
  if (!ReadOptionValue(value, length, flag)) return SOCKET_ERROR;
  return session->sockets.SetOption(s, option, flag, 0);
}

int Listen(SOCKET s, int backlog) {
  Session* session = Started();
  return session ? session->sockets.Listen(s, backlog) : SOCKET_ERROR;
}

SOCKET Accept(SOCKET s, SOCKADDR* address, int* length) {
  Session* session = Started();
  if (session == nullptr) return INVALID_SOCKET;
  // Checked before accepting: failing afterwards would leave the caller without the handle of a
  // connection already taken from the queue. A null address means the peer is not wanted, and
  // length is then ignored.
  if (address != nullptr && (length == nullptr || *length < kAddressLength)) {
    SetWinSockLastError(WSAEFAULT);
    return INVALID_SOCKET;
  }
  DWORD host = 0;
  WORD port = 0;
  SOCKET accepted = session->sockets.Accept(s, &host, &port);
  if (accepted != INVALID_SOCKET && address != nullptr) WriteAddress(address, length, host, port);
  return accepted;
}

int Bind(SOCKET s, const SOCKADDR* address, int length) {
  Session* session = Started();
  DWORD host;
  WORD port;
  // The session is tested first, so WSANOTINITIALISED wins over a bad address. host and port are
  // set only when ReadAddress succeeds.
  if (session == nullptr || !ReadAddress(address, length, host, port)) return SOCKET_ERROR;
  return session->sockets.Bind(s, host, port);
}

int Connect(SOCKET s, const SOCKADDR* address, int length) {
  Session* session = Started();
  DWORD host;
  WORD port;
  if (session == nullptr || !ReadAddress(address, length, host, port)) return SOCKET_ERROR;
  return session->sockets.Connect(s, host, port);
}

int GetHostName(char* name, int length) {
  if (Started() == nullptr) return SOCKET_ERROR;
  return LocalHostName(name, length);
}

// Shared body of getsockname and getpeername. The caller's address and length are left untouched
// unless the table supplies a name.
int SocketName(SOCKET s, SOCKADDR* address, int* length, bool peer) {
  Session* session = Started();
  if (session == nullptr) return SOCKET_ERROR;
  if (address == nullptr || length == nullptr || *length < kAddressLength) return Fail(WSAEFAULT);
  DWORD host;
  WORD port;
  if (session->sockets.Name(s, peer, &host, &port) != 0) return SOCKET_ERROR;
  WriteAddress(address, length, host, port);
  return 0;
}

int GetSockName(SOCKET s, SOCKADDR* address, int* length) { return SocketName(s, address, length, false); }
int GetPeerName(SOCKET s, SOCKADDR* address, int* length) { return SocketName(s, address, length, true); }

// WinSock keeps the answer in storage of its own, one per thread, valid until the next call.
struct ServiceStorage {
  // Owns the characters that aliases and entry point into, so those must be rebuilt whenever it
  // changes.
  ServiceAnswer answer;
  std::vector<char*> aliases;
  SERVENT entry;
};

SERVENT* GetServByName(const char* name, const char* protocol) {
  if (Started() == nullptr) return nullptr;
  if (name == nullptr) {
    SetWinSockLastError(WSAEFAULT);
    return nullptr;
  }
  thread_local ServiceStorage storage;
  // A failed lookup leaves the answer as it was, so the entry returned earlier on this thread
  // still holds.
  if (!LookupService(name, protocol, storage.answer)) {
    SetWinSockLastError(WSANO_DATA);
    return nullptr;
  }
  storage.aliases.clear();
  // Pointers are taken only now that the answer is complete; growing the list of strings could
  // have moved them. The null added after the loop ends the list, so a service with no aliases
  // gets an empty list and not a null pointer.
  for (std::string& alias : storage.answer.aliases) storage.aliases.push_back(alias.data());
  storage.aliases.push_back(nullptr);
  storage.entry.s_name = storage.answer.name.data();
  storage.entry.s_aliases = storage.aliases.data();
  storage.entry.s_port = static_cast<short>(storage.answer.port);
  storage.entry.s_proto = storage.answer.protocol.data();
  return &storage.entry;
}

HANDLE AsyncGetHostByName(HWND hwnd, UINT message, const char* name, char* buffer, int length) {
  Session* session = Started();
  return session ? session->lookups.ByName(hwnd, message, name, buffer, length) : nullptr;
}

HANDLE AsyncGetHostByAddr(HWND hwnd, UINT message, const char* address, int addressLength, int type,
                          char* buffer, int length) {
  Session* session = Started();
  if (session == nullptr) return nullptr;
  if (type != AF_INET) {
    SetWinSockLastError(WSAEAFNOSUPPORT);
    return nullptr;
  }
  // address is four raw bytes in network order, not text, hence the exact length.
  if (address == nullptr || addressLength != 4) {
    SetWinSockLastError(WSAEFAULT);
    return nullptr;
  }
  DWORD host;
  std::memcpy(&host, address, 4);
  return session->lookups.ByAddress(hwnd, message, host, buffer, length);
}

int Recv(SOCKET s, char* buffer, int length, int flags) {
  Session* session = Started();
  if (session == nullptr) return SOCKET_ERROR;
  // A null buffer passes when no bytes are asked for. Flags go through unchanged, since MSG_OOB
  // and MSG_PEEK have the same values as the table's kSocketOutOfBand and kSocketPeek.
  if (buffer == nullptr && length > 0) return Fail(WSAEFAULT);
  return session->sockets.Recv(s, buffer, length, flags);
}

int Send(SOCKET s, const char* buffer, int length, int flags) {
  Session* session = Started();
  if (session == nullptr) return SOCKET_ERROR;
  if (buffer == nullptr && length > 0) return Fail(WSAEFAULT);
  return session->sockets.Send(s, buffer, length, flags);
}

int IoctlSocket(SOCKET s, LONG command, DWORD* argument) {
  Session* session = Started();
  if (session == nullptr) return SOCKET_ERROR;
  if (argument == nullptr) return Fail(WSAEFAULT);
  // For FIONBIO the argument is input, with any nonzero value meaning on; for FIONREAD it receives
  // the count. Other commands, SIOCATMARK among them, answer WSAEINVAL.
  if (command == FIONBIO) return session->sockets.SetNonBlocking(s, *argument != 0);
  if (command == FIONREAD) return session->sockets.BytesReadable(s, argument);
  return Fail(WSAEINVAL);
}

int CancelAsyncRequest(HANDLE task) {
  Session* session = Started();
  return session ? session->lookups.Cancel(task) : SOCKET_ERROR;
}

int CloseSocket(SOCKET s) {
  Session* session = Started();
  return session ? session->sockets.Close(s) : SOCKET_ERROR;
}

WORD HostToNet(WORD value) { return SwapBytes(value); }
WORD NetToHost(WORD value) { return SwapBytes(value); }

DWORD InetAddr(const char* text) { return ParseInternetAddress(text); }

char* InetNtoa(IN_ADDR address) {
  thread_local char text[16];
  std::uint8_t bytes[4];
  // In network order the first byte in memory is the first number of the text, so no swap is
  // needed.
  std::memcpy(bytes, &address.s_addr, 4);
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
  return text;
}

// Unloading the library ends whatever its users left started, as a DLL's detach would.
void OnUnload() {
  // Drops the session whatever the count says. The count must go back to 0 with it, or a
  // WSAStartup after a reload would find it above 0 and create no session.
  gSession.reset();
  gStartups = 0;
}

// Each export must have exactly the signature that winsock.h gives for its name.
template <class Expected, class F>
FARPROC Export(F* function) {
  // FARPROC erases the type, so this is the last place where a mismatch with the PFN_ type, which
  // callers cast back to, can stop the build.
  static_assert(std::is_same_v<Expected, F*>);
  return ModuleProc(function);
}

const ModuleExport kExports[] = {
    {"WSAStartup", Export<PFN_WSAStartup>(&WsaStartup)},
    {"WSACleanup", Export<PFN_WSACleanup>(&WsaCleanup)},
    {"WSAIsBlocking", Export<PFN_WSAIsBlocking>(&WsaIsBlocking)},
    {"WSAAsyncSelect", Export<PFN_WSAAsyncSelect>(&WsaAsyncSelect)},
    {"WSAGetLastError", Export<PFN_WSAGetLastError>(&WsaGetLastError)},
    {"socket", Export<PFN_socket>(&Socket)},
    {"setsockopt", Export<PFN_setsockopt>(&SetSockOpt)},
    {"listen", Export<PFN_listen>(&Listen)},
    {"accept", Export<PFN_accept>(&Accept)},
    {"bind", Export<PFN_bind>(&Bind)},
    {"connect", Export<PFN_connect>(&Connect)},
    {"gethostname", Export<PFN_gethostname>(&GetHostName)},
    {"getsockname", Export<PFN_getsockname>(&GetSockName)},
    {"getservbyname", Export<PFN_getservbyname>(&GetServByName)},
    {"WSAAsyncGetHostByName", Export<PFN_WSAAsyncGetHostByName>(&AsyncGetHostByName)},
    {"WSAAsyncGetHostByAddr", Export<PFN_WSAAsyncGetHostByAddr>(&AsyncGetHostByAddr)},
    {"getpeername", Export<PFN_getpeername>(&GetPeerName)},
    {"recv", Export<PFN_recv>(&Recv)},
    {"ioctlsocket", Export<PFN_ioctlsocket>(&IoctlSocket)},
    {"WSACancelAsyncRequest", Export<PFN_WSACancelAsyncRequest>(&CancelAsyncRequest)},
    {"closesocket", Export<PFN_closesocket>(&CloseSocket)},
    {"send", Export<PFN_send>(&Send)},
    {"htons", Export<PFN_htons>(&HostToNet)},
    {"ntohs", Export<PFN_ntohs>(&NetToHost)},
    {"inet_addr", Export<PFN_inet_addr>(&InetAddr)},
    {"inet_ntoa", Export<PFN_inet_ntoa>(&InetNtoa)},
};

// Registration passes the address of this object, which in turn points at kExports, so both have
// static lifetime.
const ModuleDefinition kModule{kWinSockModuleName, kExports, std::size(kExports), nullptr, &OnUnload};
// Registers the module during static initialisation; the comma discards the call's result and
// leaves true. It must stay below kExports and kModule, because dynamic initialisation within a
// source file follows the order of definition.
const bool kRegistered = (RegisterModule(&kModule), true);

}  // namespace
