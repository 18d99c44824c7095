/*
 * Runs a WinSock socket as a state machine on window messages, one operation at a time in
 * operation_. A starting call cancels the running operation, notes the new one with its time limit
 * and returns; WinSock's notifications, or events the socket posts to itself, then reach
 * HandleSelectMsg and HandleAsyncMsg and carry it on. A finished operation is reset to IDLE before
 * its owner hears of it, so the handler may start the next one. Host lookups and reads share
 * buffer_, so a lookup discards unread input. Poll ends what has outlasted its limit and starts
 * lookups that had to wait.
 */
#include "online/win_socket.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "online/debug_log.h"

namespace {

constexpr std::uint32_t kLocCreateOpen = MakeLocation(kLocProductApp, 22, 856);
constexpr std::uint32_t kLocCreateKind = MakeLocation(kLocProductApp, 22, 874);
constexpr std::uint32_t kLocCreateFallback = MakeLocation(kLocProductApp, 22, 894);
constexpr std::uint32_t kLocServiceFallback = MakeLocation(kLocProductApp, 22, 1208);

constexpr LONG kSelectedEvents = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

const WinSockBinding& Ws() { return WinSockFunctions(); }

std::string LastErrorText() { return WinSockSession::ErrorText(Ws().WSAGetLastError()); }

unsigned TaskNumber(HANDLE task) { return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(task)); }

const char* EventName(WORD event) {
  switch (event) {
    case FD_READ: return "READ";
    case FD_WRITE: return "WRITE";
    case FD_ACCEPT: return "ACCEPT";
    case FD_CONNECT: return "CONNECT";
    case FD_CLOSE: return "CLOSE";
    default: return "????";
  }
}

// An error text that is always a text of its own, never that of an unset last error.
[[noreturn]] void ThrowNoRecovery(std::uint32_t location) {
  throw XError(location, kWinSockErrorTextId, WinSockSession::ErrorText(WSANO_RECOVERY));
}

}  // namespace

// The other constructor has completed by the time Create runs, so if Create throws, the destructor
// still runs and takes the object out of the session.
WinSocket::WinSocket(WinSockSession& session, int kind) : WinSocket(session) { Create(kind); }

WinSocket::WinSocket(WinSockSession& session) : session_(session) { session_.AddSocket(this); }

WinSocket::~WinSocket() {
  // Close can throw on a WinSock error, which must not leave a destructor. The socket leaves the
  // session in either case.
  try {
    Close();
  } catch (const std::exception& error) {
    WriteDebugLogLine(error.what());
  } catch (...) {
  }
  session_.RemoveSocket(this);
}

bool WinSocket::IsTraceOn() { return IsDebugLogOpen() && GetIntParam(Setting::DebuggingWinsockLog) != 0; }

void WinSocket::Trace(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string line = FormatStringV(format, args);
  va_end(args);
  WriteDebugLogLine(line.c_str());
}

void WinSocket::TraceResult(bool trace, int result) {
  if (!trace) return;
  if (result != SOCKET_ERROR) {
    Trace("SOCK    ret OK");
  } else {
    Trace("SOCK    ret %s", LastErrorText().c_str());
  }
}

void WinSocket::OnFailure(WORD, const std::string&) {}
void WinSocket::OnSelectMsg(WORD, WORD) {}
void WinSocket::OnSelectError(WORD, WORD) {}
void WinSocket::OnAccept() {}
void WinSocket::OnOpDone(WORD) {}
void WinSocket::OnOpTimeout(WORD) {}
void WinSocket::OnOpError(WORD, WORD) {}
void WinSocket::OnSendProgress(int) {}
void WinSocket::OnPoll() {}

void WinSocket::OnConnect() {
  // Connect may have finished at once and posted its own result, or been cancelled; a late
  // FD_CONNECT must not report a second end.
  if (operation_ != CONNECT) return;
  connected_ = true;
  CancelOp();
  OnOpDone(CONNECT);
}

// The peer has ended the connection. The handle is closed here rather than only forgotten, so
// that a connection its owner does not close itself is not left open in WinSock.
void WinSocket::OnClose() {
  connected_ = false;
  SOCKET s = handle_;
  handle_ = INVALID_SOCKET;
  CancelOp();
  if (s == INVALID_SOCKET) return;
  bool trace = IsTraceOn();
  if (trace) Trace("SOCK closesocket( s=%u)", s);
  TraceResult(trace, Ws().closesocket(s));
}

void WinSocket::DeleteLater() {
  if (deletePosted_) return;
  deletePosted_ = true;
  session_.PostDeleteMsg(this);
}

void WinSocket::SetDontLinger(SOCKET s) {
  std::int16_t on = 1;
  Ws().setsockopt(s, SOL_SOCKET, SO_DONTLINGER, reinterpret_cast<const char*>(&on), sizeof on);
}

void WinSocket::Create(int kind) {
  if (IsOpen()) throw XError(kLocCreateOpen, kInternalErrorId);
  int type;
  int protocol;
  if (kind == kTcp) {
    type = SOCK_STREAM;
    protocol = IPPROTO_TCP;
  } else if (kind == kUdp) {
    type = SOCK_DGRAM;
    protocol = IPPROTO_UDP;
  } else {
    throw XError(kLocCreateKind, kInternalErrorId);
  }
  bool trace = IsTraceOn();
  if (trace) Trace("SOCK socket( type=%d prot=%d)", type, protocol);
  SOCKET s = Ws().socket(AF_INET, type, protocol);
  if (s == INVALID_SOCKET) {
    int error = Ws().WSAGetLastError();
    if (trace) Trace("SOCK    ret %s", WinSockSession::ErrorText(error).c_str());
    if (error == 0) ThrowNoRecovery(kLocCreateFallback);
    WinSockSession::CheckError(error);
  }
  if (trace) Trace("SOCK    ret s=%u", s);
  handle_ = s;
  SetDontLinger(s);
}

// Neither closes a handle held before nor asks for events. A close still waiting from an earlier
// connection is dropped, so that it cannot end the new one.
void WinSocket::Attach(SOCKET handle, bool connected) {
  handle_ = handle;
  connected_ = connected;
  closePending_ = false;
}

// WSAAsyncSelect also makes the socket non-blocking, which Connect and Accept rely on: they expect
// WSAEWOULDBLOCK instead of a wait.
void WinSocket::Select() {
  if (Ws().WSAAsyncSelect(handle_, session_.WindowHandle(), WM_WINSOCK_SELECT, kSelectedEvents) != 0) {
    WinSockSession::CheckLastError();
  }
}

// Address and port are in network byte order. An immediate success or failure is posted, so the
// owner hears of it after this call has returned; otherwise CONNECT stays open until FD_CONNECT
// arrives or the limit passes.
void WinSocket::Connect(DWORD address, WORD port, DWORD limitMs) {
  Select();
  SOCKADDR_IN remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = port;
  remote.sin_addr.s_addr = address;
  CancelOp();
  // Bytes left from an earlier connection must not be read as this one's.
  ClearInput();
  bool trace = IsTraceOn();
  if (trace) Trace("SOCK connect( s=%u IP=%s, port=%hu)", handle_, InetNtoaString(address).c_str(), NetToHostShort(port));
  if (Ws().connect(handle_, reinterpret_cast<const SOCKADDR*>(&remote), sizeof remote) == 0) {
    if (trace) Trace("SOCK    ret OK");
    connected_ = true;
    PostResult(MAKELPARAM(CONNECT, 0));
    return;
  }
  connected_ = false;
  int error = Ws().WSAGetLastError();
  if (error == WSAEWOULDBLOCK) {
    if (trace) Trace("SOCK    ret blocked");
    BeginOp(CONNECT, limitMs);
  } else {
    if (trace) Trace("SOCK    ret %s", WinSockSession::ErrorText(error).c_str());
    PostResult(MAKELPARAM(CONNECT, static_cast<WORD>(error)));
  }
}

void WinSocket::Listen(WORD port, int backlog, DWORD address) {
  bool trace = IsTraceOn();
  SOCKADDR_IN local{};
  local.sin_family = AF_INET;
  local.sin_port = port;
  local.sin_addr.s_addr = address;
  if (trace) Trace("SOCK bind( s=%u, port=%hu)", handle_, port);
  int result = Ws().bind(handle_, reinterpret_cast<const SOCKADDR*>(&local), sizeof local);
  TraceResult(trace, result);
  if (result != 0) WinSockSession::CheckLastError();
  Select();
  if (trace) Trace("SOCK listen( s=%u, backlog=%d)", handle_, backlog);
  result = Ws().listen(handle_, backlog);
  TraceResult(trace, result);
  if (result != 0) WinSockSession::CheckLastError();
}

SOCKET WinSocket::Accept() {
  bool trace = IsTraceOn();
  if (trace) Trace("SOCK accept( s=%u)", handle_);
  SOCKET s = Ws().accept(handle_, nullptr, nullptr);
  if (s != INVALID_SOCKET) {
    if (trace) Trace("SOCK    ret s=%u", s);
    SetDontLinger(s);
    return s;
  }
  int error = Ws().WSAGetLastError();
  if (error == WSAEWOULDBLOCK) return INVALID_SOCKET;
  if (trace) Trace("SOCK    ret %s", WinSockSession::ErrorText(error).c_str());
  WinSockSession::CheckError(error);
  return INVALID_SOCKET;
}

void WinSocket::RefuseAccepted(SOCKET handle, const std::string& reply) {
  bool trace = IsTraceOn();
  if (!reply.empty()) {
    if (trace) Trace("SOCK send( s=%u, len=%d)", handle, static_cast<int>(reply.size()));
    // A fresh connection's send buffer takes a short reply whole.
    Ws().send(handle, reply.data(), static_cast<int>(reply.size()), 0);
  }
  if (trace) Trace("SOCK closesocket( s=%u)", handle);
  TraceResult(trace, Ws().closesocket(handle));
}

// The members are cleared before closesocket, so that even when CheckError throws the object
// counts as closed and a second Close returns early.
void WinSocket::Close() {
  CancelOp();
  closePending_ = false;
  if (handle_ == INVALID_SOCKET) return;
  SOCKET s = handle_;
  handle_ = INVALID_SOCKET;
  connected_ = false;
  bool trace = IsTraceOn();
  if (trace) Trace("SOCK closesocket( s=%u)", s);
  int result = Ws().closesocket(s);
  TraceResult(trace, result);
  if (result != 0) {
    int error = Ws().WSAGetLastError();
    if (error != WSAEWOULDBLOCK) WinSockSession::CheckError(error);
  }
}

SOCKADDR_IN WinSocket::GetSockName() {
  bool trace = IsTraceOn();
  if (trace) Trace("SOCK getsockname( s=%u)", handle_);
  SOCKADDR_IN local{};
  int length = sizeof local;
  if (Ws().getsockname(handle_, reinterpret_cast<SOCKADDR*>(&local), &length) != 0) WinSockSession::CheckLastError();
  if (trace) Trace("SOCK    ret= IP=%s port=%hu", InetNtoa(local.sin_addr).c_str(), local.sin_port);
  return local;
}

void WinSocket::GetServByName(const char* service, const char* protocol, WORD& port) {
  bool trace = IsTraceOn();
  if (trace) Trace("SOCK getservbyname( name=%s proto=%s)", service, protocol ? protocol : "");
  if (const SERVENT* entry = Ws().getservbyname(service, protocol)) {
    port = static_cast<WORD>(entry->s_port);
    if (trace) Trace("SOCK    ret port=%hu", NetToHostShort(port));
    return;
  }
  int error = Ws().WSAGetLastError();
  if (trace) Trace("SOCK    ret %s", WinSockSession::ErrorText(error).c_str());
  if (error == 0) ThrowNoRecovery(kLocServiceFallback);
  WinSockSession::CheckError(error);
}

std::string WinSocket::GetHostName() {
  bool trace = IsTraceOn();
  if (trace) Trace("SOCK gethostname()");
  // Zero-filled, so a failed gethostname, whose result is not looked at, yields an empty name. The
  // last byte is set again below because a cut-off name may lack its terminator.
  char name[100] = {};
  Ws().gethostname(name, sizeof name);
  name[sizeof name - 1] = '\0';
  if (trace) Trace("SOCK    ret name=%s", name);
  return name;
}

void WinSocket::BeginOp(WORD operation, DWORD limitMs) {
  operation_ = operation;
  limit_ = limitMs;
  lastLimit_ = limitMs;
  activity_.Restart();
  events_.Restart();
}

// The limit measures silence, not total duration, because activity_ restarts whenever bytes are
// sent or received: with a limit of 30000, a transfer that moves something every 20 seconds can
// run for hours.
bool WinSocket::IsOpTimedOut() const {
  return limit_ != 0 && limit_ != 0xFFFFFFFF && activity_.Elapsed() > limit_;
}

void WinSocket::PostResult(LPARAM lParam) { session_.PostResultMsg(handle_, lParam); }

// Laid out like a WinSock notification, event in the low word and error 0 in the high one, so
// HandleSelectMsg treats both alike.
void WinSocket::PostSelectEvent(WORD event) { session_.PostSelectMsg(handle_, MAKELPARAM(event, 0)); }

// The low word is the operation, the high word the error: 0x274D0003 is CONNECT (3) with
// WSAECONNREFUSED (10061). The operation travels in the message because OnWrite and TakeLine, for
// example, reset operation_ to IDLE before posting.
void WinSocket::DispatchPostedResult(LPARAM lParam) {
  WORD operation = LOWORD(static_cast<DWORD>(lParam));
  WORD error = HIWORD(static_cast<DWORD>(lParam));
  if (error != 0) {
    OnOpError(operation, error);
  } else {
    OnOpDone(operation);
  }
}

// An outstanding lookup must be called off because WinSock would still write its answer into
// buffer_, over whatever is read there next. Input already received is left alone, so one ReadLine
// can follow another without losing bytes.
void WinSocket::CancelOp() {
  if ((operation_ == GETHOSTBYNAME || operation_ == GETHOSTBYADDR) && task_ != nullptr) {
    if (IsTraceOn()) Trace("SOCK WSACancelAsyncRequest( task=%u)", TaskNumber(task_));
    Ws().WSACancelAsyncRequest(task_);
    task_ = nullptr;
  }
  if (operation_ == SEND) {
    sendStream_ = nullptr;
    sendBuffer_.reset();
    pending_ = 0;
  }
  operation_ = IDLE;
  limit_ = 0;
}

void WinSocket::ClearInput() {
  begin_ = 0;
  fill_ = 0;
  droppingLine_ = false;
  closePending_ = false;
}

void WinSocket::DropInput() {
  // ClearInput wipes the flag, so it is saved first. The close is posted again, and if fill_ is
  // still 0 when it arrives, HandleSelectMsg passes it straight to OnClose.
  const bool closed = closePending_;
  ClearInput();
  if (closed) PostSelectEvent(FD_CLOSE);
}

void WinSocket::EndPendingClose() {
  ClearInput();
  OnClose();
}

void WinSocket::LookupHost(const std::string& name, DWORD limitMs, bool retryWhenNotFound) {
  CancelOp();
  hostName_ = name;
  retryWhenNotFound_ = retryWhenNotFound;
  StartLookup(GETHOSTBYNAME, limitMs, false);
}

void WinSocket::LookupAddress(DWORD address, DWORD limitMs) {
  CancelOp();
  lookupAddress_ = address;
  StartLookup(GETHOSTBYADDR, limitMs, false);
}

// Only one lookup runs at a time in the whole session; one that cannot start yet waits with its
// flag set and is started by a later poll.
void WinSocket::StartLookup(WORD operation, DWORD limitMs, bool retrying) {
  task_ = nullptr;
  // The host entry is written over the receive buffer.
  ClearInput();
  // A new request starts its limit even while it waits, so time in the queue counts. A retry
  // leaves the running limit and stopwatch as they are.
  if (session_.IsLookupPending()) {
    lookupWaiting_ = true;
    if (!retrying) BeginOp(operation, limitMs);
    return;
  }
  bool trace = IsTraceOn();
  if (operation == GETHOSTBYNAME) {
    if (trace) Trace("SOCK WSAAsyncGetHostByName( name=%s)", hostName_.c_str());
    task_ = Ws().WSAAsyncGetHostByName(session_.WindowHandle(), WM_WINSOCK_LOOKUP, hostName_.c_str(), buffer_,
                                       kBufferSize);
  } else {
    if (trace) Trace("SOCK WSAAsyncGetHostByAddr( IP=%s)", InetNtoaString(lookupAddress_).c_str());
    task_ = Ws().WSAAsyncGetHostByAddr(session_.WindowHandle(), WM_WINSOCK_LOOKUP,
                                       reinterpret_cast<const char*>(&lookupAddress_), sizeof lookupAddress_,
                                       AF_INET, buffer_, kBufferSize);
  }
  lookupWaiting_ = false;
  if (task_ == nullptr) {
    int error = Ws().WSAGetLastError();
    if (trace) Trace("SOCK    ret %s", WinSockSession::ErrorText(error).c_str());
    // WSAEWOULDBLOCK means that the lookup cannot start now, so it waits for a poll. Other errors
    // are posted as the result.
    if (error != WSAEWOULDBLOCK) {
      PostResult(MAKELPARAM(operation, static_cast<WORD>(error)));
      return;
    }
    lookupWaiting_ = true;
  } else if (trace) {
    Trace("SOCK    ret task=%u", TaskNumber(task_));
  }
  if (!retrying) BeginOp(operation, limitMs);
}

void WinSocket::HandleAsyncMsg(LPARAM lParam) {
  WORD error = WSAGETASYNCERROR(lParam);
  if (IsTraceOn()) Trace("SOCK AsyncMsg task=%u status=%d", TaskNumber(task_), error);
  task_ = nullptr;
  WORD operation = operation_;
  if (error != 0 && (error == WSAHOST_NOT_FOUND || error == WSATRY_AGAIN) && operation == GETHOSTBYNAME &&
      retryWhenNotFound_) {
    // A name not found is asked for again until the limit has passed: with a limit of 60000 and an
    // answer after 2 seconds, the next lookup starts at once while the stopwatch runs on. With a
    // limit of 0 this repeats until another answer comes or the operation is cancelled.
    if (!IsOpTimedOut()) {
      StartLookup(GETHOSTBYNAME, limit_, true);
      return;
    }
    CancelOp();
    OnOpTimeout(operation);
    return;
  }
  CancelOp();
  if (error == 0) {
    OnOpDone(operation);
  } else {
    OnOpError(operation, error);
  }
}

// Usable in OnOpDone after a lookup, since CancelOp leaves buffer_ alone; the next lookup or read
// overwrites the entry.
InternetHost WinSocket::HostFromLookup() const {
  InternetHost host;
  host.AssignFromHostent(*reinterpret_cast<const HOSTENT*>(buffer_));
  return host;
}

std::string WinSocket::LookedUpName() const { return reinterpret_cast<const HOSTENT*>(buffer_)->h_name; }

void WinSocket::SendText(const char* text, DWORD limitMs, bool clearInput) {
  SendBytes(text, static_cast<int>(std::strlen(text)), limitMs, clearInput);
}

// The bytes are copied, so the caller's may go once this returns. count must not be negative; 0
// ends as a normal SEND, because OnWrite finds nothing pending and the end reached.
void WinSocket::SendBytes(const char* bytes, int count, DWORD limitMs, bool clearInput) {
  CancelOp();
  sendBuffer_ = std::make_unique<char[]>(static_cast<std::size_t>(count > 0 ? count : 1));
  std::memcpy(sendBuffer_.get(), bytes, static_cast<std::size_t>(count));
  sendSize_ = count;
  sendPos_ = 0;
  pending_ = count;
  BeginSend(limitMs, clearInput);
}

void WinSocket::SendStreamFrom(std::istream& stream, DWORD limitMs, bool clearInput) {
  CancelOp();
  sendStream_ = &stream;
  sendBuffer_ = std::make_unique<char[]>(kSendChunk);
  sendSize_ = kSendChunk;
  sendPos_ = 0;
  pending_ = 0;
  BeginSend(limitMs, clearInput);
}

void WinSocket::BeginSend(DWORD limitMs, bool clearInput) {
  if (clearInput) DropInput();
  BeginOp(SEND, limitMs);
  // WinSock announces FD_WRITE after a connect and when room returns after a blocked send, not
  // because the program has data, so the first send is set off here.
  PostSelectEvent(FD_WRITE);
}

// Does one send per event and posts the next event itself. A stream of 2500 bytes goes as 1024,
// 1024 and 452 if WinSock takes each chunk whole; the short read sets eof and ends it. With
// exactly 2048 bytes eof is still unset after the second chunk, so a third event reads 0 bytes and
// finishes.
void WinSocket::OnWrite() {
  if (operation_ != SEND) return;
  if (sendStream_ != nullptr && pending_ == 0) {
    sendStream_->read(sendBuffer_.get(), sendSize_);
    pending_ = static_cast<int>(sendStream_->gcount());
    sendPos_ = 0;
  }
  bool atEnd = sendStream_ == nullptr || sendStream_->eof();
  if (pending_ > 0) {
    bool trace = IsTraceOn();
    if (trace) Trace("SOCK send( s=%u, len=%d)", handle_, pending_);
    int sent = Ws().send(handle_, sendBuffer_.get() + sendPos_, pending_, 0);
    if (sent == SOCKET_ERROR) {
      ReportSendError();
    } else {
      if (trace) Trace("SOCK    ret sent=%d", sent);
      // send may take less than offered: if 400 of 1024 bytes go, pending_ becomes 624 and
      // sendPos_ 400, and the next event continues there.
      pending_ -= sent;
      sendPos_ += sent;
      activity_.Restart();
      if (sendStream_ != nullptr) OnSendProgress(sent);
      if (operation_ == SEND && (pending_ > 0 || !atEnd)) PostSelectEvent(FD_WRITE);
    }
  }
  if (operation_ == SEND && pending_ == 0 && atEnd) {
    CancelOp();
    PostResult(MAKELPARAM(SEND, 0));
  }
}

void WinSocket::ReportSendError() {
  int error = Ws().WSAGetLastError();
  bool trace = IsTraceOn();
  // A full send buffer or an empty receive queue is no failure. The operation stays as it is, and
  // the next event or poll tries again.
  if (error == WSAEWOULDBLOCK || error == WSAEINPROGRESS) {
    if (trace) Trace("SOCK    ret blocked");
    return;
  }
  if (trace) Trace("SOCK    ret %s", WinSockSession::ErrorText(error).c_str());
  WinSockSession::CheckError(error);
}

int WinSocket::Recv(char* buffer, int length) {
  bool trace = IsTraceOn();
  if (trace) Trace("SOCK recv( s=%u, len=%d)", handle_, length);
  int got = Ws().recv(handle_, buffer, length, 0);
  if (got == SOCKET_ERROR) {
    ReportSendError();
    return 0;
  }
  if (trace) Trace("SOCK    ret len=%d", got);
  return got;
}

// After the peer's close nothing more arrives: what the buffer holds is taken first, and the
// close is passed on once no complete line or data is left in it.
void WinSocket::OnRead() {
  if (operation_ != READLINE && operation_ != READSTREAM) return;
  if (!closePending_) {
    // Taken bytes are moved out of the way only when the room behind the rest runs short.
    if (begin_ > 0 && kBufferSize - fill_ < kBufferSize / 2) {
      // With 40000 bytes filled and 30000 of them taken, 25536 are free behind, less than half the
      // buffer; moving the 10000 left to the front makes 55536 free.
      fill_ -= begin_;
      std::memmove(buffer_, buffer_ + begin_, static_cast<std::size_t>(fill_));
      begin_ = 0;
    }
    int got = Recv(buffer_ + fill_, kBufferSize - fill_);
    if (got > 0) {
      fill_ += got;
      activity_.Restart();
    }
  }
  if (fill_ == 0) {
    if (closePending_) EndPendingClose();
    return;
  }
  if (operation_ == READSTREAM) {
    const int count = fill_ - begin_;
    int goOn = receiver_->OnData(buffer_ + begin_, count);
    // If a call with 500 bytes ends the data after 480, the other 20 stay in buffer_. The cap at
    // count keeps begin_ from passing fill_.
    if (goOn == 0) {
      // Whatever followed the data (a pipelined reply) waits for the next read.
      TakeInput(std::min(receiver_->TakenAtEnd(count), count));
      CancelOp();
      PostResult(MAKELPARAM(READSTREAM, 0));
      return;
    }
    TakeInput(count);
    if (closePending_) EndPendingClose();
    return;
  }
  TakeLine();
  // When TakeLine has delivered a line, operation_ is IDLE and the close keeps waiting; a later
  // ReadLine comes back here for the next one. If READLINE is still running, no whole line is left
  // and the close goes out.
  if (closePending_ && operation_ == READLINE) EndPendingClose();
}

void WinSocket::TakeInput(int count) {
  begin_ += count;
  // fill_ == 0 is how OnRead and HandleSelectMsg recognise an empty buffer, so both offsets must
  // return to 0 once the input is used up.
  if (begin_ == fill_) begin_ = fill_ = 0;
}

// One line per event; the owner reads the next with another ReadLine. A line that does not fit
// the buffer is dropped whole: its first kBufferSize bytes here, the rest when its end arrives.
void WinSocket::TakeLine() {
  for (;;) {
    const char* start = buffer_ + begin_;
    const char* end = nullptr;
    // Both bytes of the line end must be present, so a CR in last place waits for more. For "OK",
    // CR, LF, "NO" the length is 2, 4 bytes are taken and "NO" stays.
    for (const char* at = start; at + 1 < buffer_ + fill_; ++at) {
      if (at[0] == '\r' && at[1] == '\n') {
        end = at;
        break;
      }
    }
    if (end == nullptr) break;
    const int length = static_cast<int>(end - start);
    bool dropped = droppingLine_;
    if (!dropped) lastLine_.assign(start, static_cast<std::size_t>(length));
    TakeInput(length + 2);
    droppingLine_ = false;
    if (!dropped) {
      CancelOp();
      PostResult(MAKELPARAM(READLINE, 0));
      return;
    }
  }
  if (begin_ == 0 && fill_ == kBufferSize) {
    // A CR at the very end may be the first half of the line's end.
    bool keepCr = buffer_[kBufferSize - 1] == '\r';
    // Without emptying the full buffer there would be no room for recv, and the line's end could
    // not arrive.
    fill_ = 0;
    if (keepCr) buffer_[fill_++] = '\r';
    droppingLine_ = true;
  }
}

void WinSocket::ReadLine(bool clearInput, DWORD limitMs) {
  // Without a limit of its own the line continues under the limit of the operation before it
  // (the rest of a multi-line greeting), so that a peer that stops half-way still times out.
  DWORD inherited = lastLimit_;
  CancelOp();
  if (clearInput) DropInput();
  if (limitMs == 0) {
    // Set without BeginOp, so activity_ runs on: after an operation begun with 60000, this line
    // gets 60000 too, counted from the stopwatch's last restart and not from this call.
    operation_ = READLINE;
    limit_ = inherited;
  } else {
    BeginOp(READLINE, limitMs);
  }
  // The next line may already be in buffer_, or WinSock may have announced its bytes earlier;
  // neither brings a new FD_READ, so one is posted.
  PostSelectEvent(FD_READ);
}

void WinSocket::ReadStream(WinSockReceiver* receiver, bool clearInput, DWORD limitMs) {
  CancelOp();
  if (clearInput) DropInput();
  // Just the pointer is kept, so the receiver must live until the operation ends. A limit of 0
  // means none here, unlike in ReadLine.
  receiver_ = receiver;
  BeginOp(READSTREAM, limitMs);
  PostSelectEvent(FD_READ);
}

// No socket event advances a TIMER. Poll notices that the limit has passed and calls OnOpTimeout,
// so the end comes with the first poll after the limit, not at the exact moment.
void WinSocket::StartTimer(DWORD limitMs) {
  CancelOp();
  BeginOp(TIMER, limitMs);
}

void WinSocket::HandleSelectMsg(LPARAM lParam, bool polling) {
  WORD event = WSAGETSELECTEVENT(lParam);
  WORD error = WSAGETSELECTERROR(lParam);
  // A poll has no event of its own, so it plays the one the current operation waits for, in case a
  // notification failed to come. It holds back until 5000 ms have passed without an event.
  if (polling) {
    if (operation_ == SEND) {
      event = FD_WRITE;
    } else if (operation_ == READLINE || operation_ == READSTREAM) {
      event = FD_READ;
    } else {
      return;
    }
    if (Ws().WSAIsBlocking() || events_.Elapsed() < kPollSilenceMs) return;
    error = 0;
  }
  events_.Restart();
  if (!polling && IsTraceOn()) Trace("SOCK SelectMsg s=%u %s e=%d", handle_, EventName(event), error);
  OnSelectMsg(event, error);
  if (error != 0 && event != FD_CLOSE) {
    OnSelectError(event, error);
    return;
  }
  switch (event) {
    case FD_READ: OnRead(); break;
    case FD_WRITE: OnWrite(); break;
    case FD_ACCEPT: OnAccept(); break;
    case FD_CONNECT: OnConnect(); break;
    case FD_CLOSE:
      // A repeated close or a socket without a connection stops here. With input in buffer_ the
      // close is held back, and a running read first gets what is there.
      if (!connected_) break;
      if (fill_ == 0) {
        OnClose();
      } else {
        closePending_ = true;
        if (operation_ == READLINE || operation_ == READSTREAM) OnRead();
      }
      break;
    default: break;
  }
}

void WinSocket::Poll() {
  OnPoll();
  if (operation_ == IDLE) return;
  if (IsOpTimedOut()) {
    // Saved because CancelOp resets it. OnOpTimeout may start a new operation, so the lookup test
    // below reads the members afresh.
    WORD operation = operation_;
    CancelOp();
    OnOpTimeout(operation);
  }
  if ((operation_ == GETHOSTBYNAME || operation_ == GETHOSTBYADDR) && lookupWaiting_) {
    StartLookup(operation_, limit_, true);
  }
}
