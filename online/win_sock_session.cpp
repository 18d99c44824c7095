/*
 * Loads the WinSock library, fills the process-wide table gBinding from its exports, starts
 * WinSock and then creates the window that receives the notifications; the destructor takes this
 * apart again. Socket bookkeeping and posted messages are passed on to that window. The address
 * and byte order helpers and CheckLastError call through gBinding, whose entries are null outside
 * a session, so they may be used only while one exists.
 */
#include "online/win_sock_session.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "online/win_sock_session_x.h"
#include "online/win_socket.h"
#include "platform/framework/module.h"

namespace {

constexpr std::uint32_t kLocCheckError = MakeLocation(kLocProductApp, 22, 580);
constexpr std::uint32_t kLocBindEntryPoint = MakeLocation(kLocProductApp, 22, 798);

constexpr int kInitFailedId = 4793;
constexpr int kUnknownErrorId = 4689;

struct ErrorTextEntry {
  int code;
  int id;
};

// Searched from the first pair; the second 11004 is never reached.
constexpr ErrorTextEntry kErrorTexts[] = {
    {0, 4637},     {10004, 4638}, {10009, 4639}, {10013, 4640}, {10014, 4641}, {10022, 4642},
    {10024, 4643}, {10035, 4644}, {10036, 4645}, {10037, 4646}, {10038, 4647}, {10039, 4648},
    {10040, 4649}, {10041, 4650}, {10042, 4651}, {10043, 4652}, {10044, 4653}, {10045, 4654},
    {10046, 4655}, {10047, 4656}, {10048, 4657}, {10049, 4658}, {10050, 4659}, {10051, 4660},
    {10052, 4661}, {10053, 4662}, {10054, 4663}, {10055, 4664}, {10056, 4665}, {10057, 4666},
    {10058, 4667}, {10059, 4668}, {10060, 4669}, {10061, 4670}, {10062, 4671}, {10063, 4672},
    {10064, 4673}, {10065, 4674}, {10066, 4675}, {10067, 4676}, {10068, 4677}, {10069, 4678},
    {10070, 4679}, {10071, 4680}, {10091, 4681}, {10092, 4682}, {10093, 4683}, {11001, 4684},
    {11002, 4685}, {11003, 4686}, {11004, 4687}, {11004, 4688},
};
// An added or lost pair stops the build until the count is changed as well.
static_assert(std::size(kErrorTexts) == 52);

WinSockBinding gBinding{};

// BindEntryPoint throws for a missing export, so the table is whole when this returns.
void BindAll(WinSockSession& session) {
  BindWinSockFunctions(gBinding, [&session](const char* name) { return session.BindEntryPoint(name); });
}

}  // namespace

const WinSockBinding& WinSockFunctions() { return gBinding; }

// If a step throws, the destructor does not run, so the catch blocks undo what was done; library_
// is released by its own destructor, after the table has been cleared.
WinSockSession::WinSockSession(WORD version) {
  try {
    library_ = std::make_unique<TModule>(kWinSockModuleName, true);
    BindAll(*this);
    bool trace = WinSocket::IsTraceOn();
    if (trace) WinSocket::Trace("SOCK WSAStartup( ver=%hx)", version);
    WSADATA data{};
    int result = gBinding.WSAStartup(version, &data);
    if (trace) {
      WinSocket::Trace("SOCK    ret=%d ver=%hx hi=%hx des=%.100s stat=%.100s maxsock=%hu", result, data.wVersion,
                       data.wHighVersion, data.szDescription, data.szSystemStatus, data.iMaxSockets);
    }
    // WSAStartup returns its error directly, and WSAGetLastError cannot be relied on when the
    // start failed. The throw happens outside the inner try, so WSACleanup is called only after a
    // start that worked.
    CheckError(result);
    try {
      window_ = std::make_unique<WinSockSessionX>();
    } catch (...) {
      gBinding.WSACleanup();
      throw;
    }
  } catch (...) {
    // No entry may point into a library that is no longer loaded.
    gBinding = WinSockBinding{};
    throw;
  }
}

WinSockSession::~WinSockSession() {
  if (gBinding.WSACleanup != nullptr) {
    if (WinSocket::IsTraceOn()) WinSocket::Trace("SOCK WSACleanup()");
    gBinding.WSACleanup();
  }
  // WSACleanup lies in the library, so it has to run before this. The window goes last, when the
  // table is already empty, so its destruction must not call WinSock.
  library_.reset();
  gBinding = WinSockBinding{};
  window_.reset();
}

void WinSockSession::AddSocket(WinSocket* socket) {
  window_->AddSocket(socket);
  OnSocketAdded();
}

void WinSockSession::RemoveSocket(WinSocket* socket) {
  window_->RemoveSocket(socket);
  OnSocketRemoved();
}

int WinSockSession::SocketCount() const { return static_cast<int>(window_->Sockets().size()); }

bool WinSockSession::IsLookupPending() const {
  const auto& sockets = window_->Sockets();
  return std::any_of(sockets.begin(), sockets.end(), [](const WinSocket* s) {
    return s->Operation() != WinSocket::IDLE && s->AsyncTask() != nullptr;
  });
}

HWND WinSockSession::WindowHandle() const { return window_->GetHandle(); }

void WinSockSession::PostSelectMsg(SOCKET s, LPARAM lParam) { window_->PostMessage(WM_WINSOCK_SELECT, s, lParam); }

void WinSockSession::PostResultMsg(SOCKET s, LPARAM lParam) { window_->PostMessage(WM_WINSOCK_RESULT, s, lParam); }

void WinSockSession::PostDeleteMsg(WinSocket* object) {
  // EvDeleteLater deletes only objects on this list. Posting the request lets a socket ask for its
  // own end from inside one of its handlers.
  window_->ExpectDeletion(object);
  window_->PostMessage(WM_WINSOCK_DELETE, 0, reinterpret_cast<LPARAM>(object));
}

// Code 10061 gives string 4670; a code missing from the table, such as 12345, gives string 4689.
// The number itself is added to the text in both cases.
std::string WinSockSession::ErrorText(int code) {
  int id = kUnknownErrorId;
  for (const ErrorTextEntry& entry : kErrorTexts) {
    if (entry.code == code) {
      id = entry.id;
      break;
    }
  }
  return FormatResourceString(kWinSockErrorTextId, ResourceString(static_cast<unsigned>(id)).c_str(), code);
}

void WinSockSession::CheckError(int code) {
  if (code != 0) throw XError(kLocCheckError, kWinSockErrorTextId, ErrorText(code));
}

// Must directly follow the failed call, as a later WinSock call can replace the error code.
void WinSockSession::CheckLastError() { CheckError(gBinding.WSAGetLastError()); }

FARPROC WinSockSession::BindEntryPoint(const char* name) {
  FARPROC entry = library_->GetProcAddress(name);
  if (entry == nullptr) throw XError(kLocBindEntryPoint, kInitFailedId);
  return entry;
}

WORD HostToNetShort(WORD value) { return gBinding.htons(value); }

WORD NetToHostShort(WORD value) { return gBinding.ntohs(value); }

// inet_ntoa returns a buffer that WinSock reuses; the string is a copy that outlives the next
// call.
std::string InetNtoa(IN_ADDR address) { return gBinding.inet_ntoa(address); }

std::string InetNtoaString(DWORD address) { return InetNtoa(IN_ADDR{address}); }

WORD NetToHostShortOf(const SOCKADDR_IN& address) { return NetToHostShort(address.sin_port); }

// The bytes are laid down in memory order, which is network order: 127, 0, 0, 1 becomes 0x0100007F
// on a little-endian machine.
DWORD MakeInAddr(BYTE a, BYTE b, BYTE c, BYTE d) {
  const BYTE bytes[4] = {a, b, c, d};
  DWORD address;
  std::memcpy(&address, bytes, sizeof address);
  return address;
}

bool ParseDottedAddress(const char* text, DWORD& address) {
  while (*text == ' ' || *text == '\t' || *text == '[') ++text;
  address = gBinding.inet_addr(text);
  return address != INADDR_NONE;
}

void InternetHost::AssignFromHostent(const HOSTENT& entry) {
  name = entry.h_name;
  address = 0;
  // An empty address list leaves address at 0.
  if (entry.h_addr_list[0] != nullptr) std::memcpy(&address, entry.h_addr_list[0], sizeof address);
}
