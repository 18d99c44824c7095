#include "platform/win/winsock/socket_table.h"

#include <QSocketNotifier>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>

#include "platform/win/windows.h"
#include "platform/win/winsock/winsock_errors.h"

namespace {

enum class State { Fresh, Connecting, Connected, Listening, Failed, Datagram };

// What the watcher knows of one socket. The held and wanted flags carry WinSock's re-enabling
// rules: an event that was posted is not posted again until the call that re-enables it.
struct Record {
  int fd = -1;
  State state = State::Fresh;
  HWND window = nullptr;
  UINT message = 0;
  LONG events = 0;
  bool readHeld = false;       // bytes were seen; nothing more until recv
  bool peerEnded = false;      // the peer has ended the connection (bytes may still wait)
  bool acceptHeld = false;     // a connection was announced; nothing more until accept
  bool writeWanted = false;    // FD_WRITE is due as soon as the socket takes bytes again
  bool closeReported = false;  // the end of the connection was seen; the socket is silent
  std::uint32_t watched = 0;   // the epoll interest now registered
  int lingerSeconds = 0;
};

int Fail(int error) {
  SetWinSockLastError(error);
  return SOCKET_ERROR;
}

int FailErrno() { return Fail(WinSockErrorFromErrno(errno)); }

int PendingError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

sockaddr_in MakeAddress(DWORD address, WORD port) {
  sockaddr_in result{};
  result.sin_family = AF_INET;
  result.sin_port = port;
  result.sin_addr.s_addr = address;
  return result;
}

void SetFlag(int fd, int level, int option, int value) {
  setsockopt(fd, level, option, &value, sizeof value);
}

// Commands and replies are small writes; on a fast link (loopback above all) each one would
// otherwise wait for the delayed acknowledgement of the one before.
void PrepareStream(int fd) { SetFlag(fd, IPPROTO_TCP, TCP_NODELAY, 1); }

// A server that leaves Nagle's algorithm on holds each write that is smaller than a segment
// until the bytes before it are acknowledged; on loopback, whose segments are 64 KB, that is
// most writes, and the delayed acknowledgement would stall a long reply by up to 40 ms a time.
// Linux falls back to delaying acknowledgements by itself, so this is renewed after each read.
void AcknowledgeAtOnce(int fd) { SetFlag(fd, IPPROTO_TCP, TCP_QUICKACK, 1); }

}  // namespace

struct SocketTable::Impl {
  int epollFd = -1;
  std::unique_ptr<QSocketNotifier> notifier;
  std::map<SOCKET, Record> sockets;
  SOCKET nextHandle = 1;

  Record* Find(SOCKET s) {
    auto found = sockets.find(s);
    if (found == sockets.end()) {
      SetWinSockLastError(WSAENOTSOCK);
      return nullptr;
    }
    return &found->second;
  }

  // Handles are not reused while the layer runs, so an event still queued for a closed socket
  // can never reach a new one.
  SOCKET Add(int fd, State state) {
    while (nextHandle == INVALID_SOCKET || nextHandle == 0 || sockets.count(nextHandle) != 0) ++nextHandle;
    SOCKET s = nextHandle++;
    Record& record = sockets[s];
    record.fd = fd;
    record.state = state;
    return s;
  }

  bool Selected(const Record& r, LONG events) const { return r.window != nullptr && (r.events & events) != 0; }

  std::uint32_t Interest(const Record& r) const {
    if (r.closeReported) return 0;
    std::uint32_t interest = 0;
    switch (r.state) {
      case State::Connecting:
        return EPOLLOUT;
      case State::Listening:
        return Selected(r, FD_ACCEPT) && !r.acceptHeld ? std::uint32_t{EPOLLIN} : 0;
      case State::Connected:
      case State::Datagram:
        // Edge-triggered and left armed: a read costs no change of the registration. Arrivals
        // while FD_READ is held are left to recv, which announces what it did not take.
        if (Selected(r, r.state == State::Connected ? FD_READ | FD_CLOSE : FD_READ)) interest |= EPOLLIN | EPOLLRDHUP;
        if (Selected(r, FD_WRITE) && r.writeWanted) interest |= EPOLLOUT;
        return interest != 0 ? interest | EPOLLET : 0;
      case State::Fresh:
      case State::Failed:
        return 0;
    }
    return 0;
  }

  // A condition that still holds when watching resumes is reported at once; renew asks that
  // again of an unchanged registration (a new selection reports what already holds).
  void Rearm(SOCKET s, Record& r, bool renew = false) {
    std::uint32_t interest = Interest(r);
    if (interest == r.watched && !(renew && interest != 0)) return;
    epoll_event change{};
    change.events = interest;
    change.data.u64 = s;
    int operation = r.watched == 0 ? EPOLL_CTL_ADD : interest == 0 ? EPOLL_CTL_DEL : EPOLL_CTL_MOD;
    if (epoll_ctl(epollFd, operation, r.fd, &change) == 0) r.watched = interest;
  }

  void Post(SOCKET s, const Record& r, LONG event, int error) {
    if (!Selected(r, event)) return;
    PostMessage(r.window, r.message, s, WSAMAKESELECTREPLY(static_cast<WORD>(event), static_cast<WORD>(error)));
  }

  void OnReady(SOCKET s, Record& r, std::uint32_t ready) {
    switch (r.state) {
      case State::Connecting: {
        int error = PendingError(r.fd);
        r.state = error == 0 ? State::Connected : State::Failed;
        Post(s, r, FD_CONNECT, WinSockErrorFromErrno(error));
        // The socket has just shown that it takes bytes; FD_WRITE follows FD_CONNECT at once.
        if (error == 0) Post(s, r, FD_WRITE, 0);
        break;
      }
      case State::Listening:
        r.acceptHeld = true;
        Post(s, r, FD_ACCEPT, 0);
        break;
      case State::Connected:
      case State::Datagram:
        if ((r.watched & EPOLLIN) != 0 && (ready & (EPOLLIN | EPOLLRDHUP | EPOLLERR | EPOLLHUP)) != 0) {
          if (r.state == State::Connected && (ready & (EPOLLRDHUP | EPOLLERR | EPOLLHUP)) != 0) r.peerEnded = true;
          // Plain readiness is certain to be bytes; beside the peer's end they are counted.
          Announce(s, r, (ready & EPOLLIN) != 0 && !r.peerEnded);
          if (r.closeReported) break;
        }
        if ((r.watched & EPOLLOUT) != 0 && (ready & (EPOLLOUT | EPOLLERR | EPOLLHUP)) != 0) {
          r.writeWanted = false;
          Post(s, r, FD_WRITE, 0);
        }
        break;
      case State::Fresh:
      case State::Failed:
        break;
    }
    Rearm(s, r);
  }

  // FD_READ while bytes wait (known, or counted here), else FD_CLOSE once the peer has ended the
  // connection and nothing is left; nothing while FD_READ is held or the close was reported.
  void Announce(SOCKET s, Record& r, bool bytesKnown) {
    if (r.readHeld || r.closeReported) return;
    int readable = 0;
    if (!bytesKnown) ioctl(r.fd, FIONREAD, &readable);
    if (bytesKnown || readable > 0) {
      r.readHeld = true;
      Post(s, r, FD_READ, 0);
    } else if (r.peerEnded) {
      // In order or by a reset.
      r.closeReported = true;
      Post(s, r, FD_CLOSE, WinSockErrorFromErrno(PendingError(r.fd)));
      Rearm(s, r);
    }
  }

  void OnWatcher() {
    epoll_event ready[32];
    int count = epoll_wait(epollFd, ready, 32, 0);
    for (int i = 0; i < count; ++i) {
      auto found = sockets.find(static_cast<SOCKET>(ready[i].data.u64));
      if (found != sockets.end()) OnReady(found->first, found->second, ready[i].events);
    }
  }
};

SocketTable::SocketTable() : impl_(std::make_unique<Impl>()) {
  impl_->epollFd = epoll_create1(EPOLL_CLOEXEC);
  impl_->notifier = std::make_unique<QSocketNotifier>(impl_->epollFd, QSocketNotifier::Read);
  Impl* impl = impl_.get();
  QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated, [impl] { impl->OnWatcher(); });
}

SocketTable::~SocketTable() {
  impl_->notifier.reset();
  for (auto& [s, record] : impl_->sockets) close(record.fd);
  close(impl_->epollFd);
}

SOCKET SocketTable::Create(SocketKind kind) {
  bool stream = kind == SocketKind::Stream;
  int fd = socket(AF_INET, (stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    FailErrno();
    return INVALID_SOCKET;
  }
  if (stream) PrepareStream(fd);
  return impl_->Add(fd, stream ? State::Fresh : State::Datagram);
}

int SocketTable::Close(SOCKET s) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  if (r->watched != 0) epoll_ctl(impl_->epollFd, EPOLL_CTL_DEL, r->fd, nullptr);
  int result = close(r->fd);
  int error = errno;
  impl_->sockets.erase(s);
  return result == 0 || error == EINTR ? 0 : Fail(WinSockErrorFromErrno(error));
}

int SocketTable::AsyncSelect(SOCKET s, HWND hwnd, UINT message, LONG events) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  if (events != 0 && hwnd == nullptr) return Fail(WSAEINVAL);
  r->window = events != 0 ? hwnd : nullptr;
  r->message = message;
  r->events = events;
  // A new selection reports every condition that already holds.
  r->readHeld = false;
  r->acceptHeld = false;
  r->closeReported = false;
  r->writeWanted = r->state == State::Connected || r->state == State::Datagram;
  impl_->Rearm(s, *r, true);
  return 0;
}

int SocketTable::Bind(SOCKET s, DWORD address, WORD port) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  // WinSock lets a server take its port again while earlier connections on it wait out their
  // TIME_WAIT; POSIX needs this option for that (and still refuses a second listener).
  if (r->state == State::Fresh) SetFlag(r->fd, SOL_SOCKET, SO_REUSEADDR, 1);
  sockaddr_in local = MakeAddress(address, port);
  if (bind(r->fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return FailErrno();
  return 0;
}

int SocketTable::Listen(SOCKET s, int backlog) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  if (r->state == State::Datagram) return Fail(WSAEOPNOTSUPP);
  if (r->state != State::Fresh && r->state != State::Listening) return Fail(WSAEISCONN);
  if (listen(r->fd, backlog) != 0) return FailErrno();
  r->state = State::Listening;
  impl_->Rearm(s, *r);
  return 0;
}

SOCKET SocketTable::Accept(SOCKET s, DWORD* address, WORD* port) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return INVALID_SOCKET;
  if (r->state != State::Listening) {
    Fail(WSAEINVAL);
    return INVALID_SOCKET;
  }
  sockaddr_in remote{};
  socklen_t length = sizeof remote;
  int fd = accept4(r->fd, reinterpret_cast<sockaddr*>(&remote), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  int error = errno;
  r->acceptHeld = false;
  impl_->Rearm(s, *r);
  if (fd < 0) {
    Fail(WinSockErrorFromErrno(error));
    return INVALID_SOCKET;
  }
  if (address != nullptr) *address = remote.sin_addr.s_addr;
  if (port != nullptr) *port = remote.sin_port;
  PrepareStream(fd);
  // The accepted socket takes the listener's selection, as in WinSock.
  SOCKET accepted = impl_->Add(fd, State::Connected);
  Record& fresh = impl_->sockets[accepted];
  fresh.window = r->window;
  fresh.message = r->message;
  fresh.events = r->events;
  impl_->Post(accepted, fresh, FD_WRITE, 0);
  impl_->Rearm(accepted, fresh);
  return accepted;
}

int SocketTable::Connect(SOCKET s, DWORD address, WORD port) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  switch (r->state) {
    case State::Connecting: return Fail(WSAEALREADY);
    case State::Connected: return Fail(WSAEISCONN);
    case State::Listening: return Fail(WSAEINVAL);
    default: break;
  }
  if (address == INADDR_ANY || port == 0) return Fail(WSAEADDRNOTAVAIL);
  sockaddr_in remote = MakeAddress(address, port);
  int result = connect(r->fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote);
  int error = errno;
  if (r->state == State::Datagram) return result == 0 ? 0 : Fail(WinSockErrorFromErrno(error));
  if (result == 0) {
    r->state = State::Connected;
    impl_->Post(s, *r, FD_WRITE, 0);
  } else if (error == EINPROGRESS) {
    r->state = State::Connecting;
  } else {
    r->state = State::Failed;
  }
  impl_->Rearm(s, *r);
  return result == 0 ? 0 : Fail(WinSockErrorFromErrno(error));
}

int SocketTable::Recv(SOCKET s, char* buffer, int length, int flags) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  if (r->state != State::Connected && r->state != State::Datagram) return Fail(WSAENOTCONN);
  if ((flags & ~(kSocketOutOfBand | kSocketPeek)) != 0 || length < 0) return Fail(WSAEINVAL);
  int posixFlags = ((flags & kSocketOutOfBand) != 0 ? MSG_OOB : 0) | ((flags & kSocketPeek) != 0 ? MSG_PEEK : 0);
  ssize_t got = recv(r->fd, buffer, static_cast<std::size_t>(length), posixFlags);
  int error = errno;
  if (got > 0 && r->state == State::Connected) AcknowledgeAtOnce(r->fd);
  r->readHeld = false;
  if (got == 0 && length > 0 && r->state == State::Connected) r->peerEnded = true;
  // recv re-enables FD_READ: bytes it may have left (a full buffer, a peek, the next datagram)
  // are announced again, and so is the end of the connection once they are all taken. The
  // watcher does that, after what the caller posts on this recv, as the registration renewed
  // reports the conditions that still hold.
  if (r->peerEnded || r->state == State::Datagram || (flags & kSocketPeek) != 0 || got == length)
    impl_->Rearm(s, *r, true);
  return got >= 0 ? static_cast<int>(got) : Fail(WinSockErrorFromErrno(error));
}

int SocketTable::Send(SOCKET s, const char* buffer, int length, int flags) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  if (r->state != State::Connected && r->state != State::Datagram) return Fail(WSAENOTCONN);
  if ((flags & ~kSocketOutOfBand) != 0 || length < 0) return Fail(WSAEINVAL);
  int posixFlags = MSG_NOSIGNAL | ((flags & kSocketOutOfBand) != 0 ? MSG_OOB : 0);
  ssize_t sent = send(r->fd, buffer, static_cast<std::size_t>(length), posixFlags);
  if (sent >= 0) return static_cast<int>(sent);
  int error = errno;
  if (error == EAGAIN || error == EWOULDBLOCK) {
    r->writeWanted = true;
    impl_->Rearm(s, *r);
  }
  return Fail(WinSockErrorFromErrno(error));
}

int SocketTable::Name(SOCKET s, bool peer, DWORD* address, WORD* port) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  sockaddr_in name{};
  socklen_t length = sizeof name;
  int result = peer ? getpeername(r->fd, reinterpret_cast<sockaddr*>(&name), &length)
                    : getsockname(r->fd, reinterpret_cast<sockaddr*>(&name), &length);
  if (result != 0) return FailErrno();
  *address = name.sin_addr.s_addr;
  *port = name.sin_port;
  return 0;
}

int SocketTable::SetOption(SOCKET s, SocketOption option, int value, int seconds) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  int result = 0;
  switch (option) {
    case SocketOption::ReuseAddress:
      result = setsockopt(r->fd, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value);
      break;
    case SocketOption::KeepAlive:
      result = setsockopt(r->fd, SOL_SOCKET, SO_KEEPALIVE, &value, sizeof value);
      break;
    case SocketOption::NoDelay:
      // Always on for the layer's streams (above); turning it off is accepted and ignored.
      break;
    case SocketOption::SendBuffer:
      result = setsockopt(r->fd, SOL_SOCKET, SO_SNDBUF, &value, sizeof value);
      break;
    case SocketOption::ReceiveBuffer:
      result = setsockopt(r->fd, SOL_SOCKET, SO_RCVBUF, &value, sizeof value);
      break;
    case SocketOption::Linger:
    case SocketOption::DontLinger: {
      bool lingering = option == SocketOption::Linger ? value != 0 : value == 0;
      if (option == SocketOption::Linger) r->lingerSeconds = seconds;
      linger setting{lingering ? 1 : 0, r->lingerSeconds};
      result = setsockopt(r->fd, SOL_SOCKET, SO_LINGER, &setting, sizeof setting);
      break;
    }
  }
  return result == 0 ? 0 : FailErrno();
}

int SocketTable::SetNonBlocking(SOCKET s, bool on) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  if (on) return 0;
  // WinSock refuses blocking mode under WSAAsyncSelect; this layer never offers it.
  return Fail(r->window != nullptr ? WSAEINVAL : WSAEOPNOTSUPP);
}

int SocketTable::BytesReadable(SOCKET s, DWORD* count) {
  Record* r = impl_->Find(s);
  if (r == nullptr) return SOCKET_ERROR;
  int readable = 0;
  if (ioctl(r->fd, FIONREAD, &readable) != 0) return FailErrno();
  *count = static_cast<DWORD>(readable);
  return 0;
}
