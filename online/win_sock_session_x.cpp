/*
 * Runs a hidden window that turns posted messages and timer ticks into calls on the session's
 * sockets. Handlers may remove sockets while they run, so each message is matched afresh against
 * the current lists, and RemoveSocket sets setChanged_ to tell a running timer round that its
 * position is stale.
 */
#include "online/win_sock_session_x.h"

#include <algorithm>

#include "online/win_sock_session.h"
#include "online/win_socket.h"

namespace {
constexpr std::uint16_t kPollIntervalMs = 5000;
}

DEFINE_RESPONSE_TABLE(WinSockSessionX, TWindow,
    Response::Message<&WinSockSessionX::EvAsyncLookupDone>(WM_WINSOCK_LOOKUP),
    Response::Message<&WinSockSessionX::EvSelect>(WM_WINSOCK_SELECT),
    Response::Message<&WinSockSessionX::EvPostedResult>(WM_WINSOCK_RESULT),
    Response::Message<&WinSockSessionX::EvDeleteLater>(WM_WINSOCK_DELETE))

WinSockSessionX::WinSockSessionX() : WinTimer(kPollIntervalMs), TWindow(nullptr, "WinSockSession") {
  Attr.Style = WS_POPUP;
  Create();
}

WinSockSessionX::~WinSockSessionX() = default;

void WinSockSessionX::AddSocket(WinSocket* socket) {
  if (std::find(sockets_.begin(), sockets_.end(), socket) == sockets_.end()) sockets_.push_back(socket);
}

void WinSockSessionX::RemoveSocket(WinSocket* socket) {
  std::erase(sockets_, socket);
  // A delete message still in the queue then finds nothing on the list, so the object is not
  // deleted twice.
  std::erase(deletions_, socket);
  setChanged_ = true;
}

void WinSockSessionX::ExpectDeletion(WinSocket* socket) { deletions_.push_back(socket); }

WinSocket* WinSockSessionX::SocketWithHandle(WPARAM handle) const {
  for (WinSocket* socket : sockets_) {
    if (socket->Handle() == static_cast<SOCKET>(handle)) return socket;
  }
  return nullptr;
}

LRESULT WinSockSessionX::EvAsyncLookupDone(WPARAM wParam, LPARAM lParam) {
  HANDLE task = reinterpret_cast<HANDLE>(wParam);
  for (WinSocket* socket : sockets_) {
    if (task != nullptr && socket->AsyncTask() == task) {
      socket->HandleAsyncMsg(lParam);
      // The handler may have changed sockets_, which would invalidate the loop's iterators.
      break;
    }
  }
  return 0;
}

LRESULT WinSockSessionX::EvSelect(WPARAM wParam, LPARAM lParam) {
  if (WinSocket* socket = SocketWithHandle(wParam)) socket->HandleSelectMsg(lParam, false);
  return 0;
}

LRESULT WinSockSessionX::EvPostedResult(WPARAM wParam, LPARAM lParam) {
  if (WinSocket* socket = SocketWithHandle(wParam)) socket->DispatchPostedResult(lParam);
  return 0;
}

LRESULT WinSockSessionX::EvDeleteLater(WPARAM, LPARAM lParam) {
  auto* object = reinterpret_cast<WinSocket*>(lParam);
  if (std::find(deletions_.begin(), deletions_.end(), object) != deletions_.end()) delete object;
  return 0;
}

// A removal (a handler deleted a socket) restarts the round from the first socket.
void WinSockSessionX::OnTimer(DWORD) {
  bool restart = true;
  while (restart) {
    restart = false;
    setChanged_ = false;
    for (std::size_t i = 0; i < sockets_.size() && !restart; ++i) {
      WinSocket* socket = sockets_[i];
      socket->Poll();
      // The socket may be gone after Poll, so it must not be touched again. With A, B and C, if
      // B's Poll removes A, the round starts over and B is polled a second time. Sockets added
      // meanwhile cause no restart; they join at the end and are still reached.
      if (setChanged_) {
        restart = true;
        break;
      }
      socket->HandleSelectMsg(0, true);
      restart = setChanged_;
    }
  }
}
