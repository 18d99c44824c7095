// The session's hidden window: it receives WinSock's notifications and the session's own posted
// messages and hands each to its socket, and every 5 seconds polls all sockets.
#pragma once

#include <vector>

#include "foundation/win_timer.h"
#include "platform/framework/window.h"

class WinSocket;

class WinSockSessionX : public WinTimer, public TWindow {
 public:
  WinSockSessionX();
  ~WinSockSessionX() override;

  void AddSocket(WinSocket* socket);
  void RemoveSocket(WinSocket* socket);
  const std::vector<WinSocket*>& Sockets() const { return sockets_; }
  void ExpectDeletion(WinSocket* socket);

  // The poll round.
  void OnTimer(DWORD now) override;

  LRESULT EvAsyncLookupDone(WPARAM wParam, LPARAM lParam);
  LRESULT EvSelect(WPARAM wParam, LPARAM lParam);
  LRESULT EvPostedResult(WPARAM wParam, LPARAM lParam);
  LRESULT EvDeleteLater(WPARAM wParam, LPARAM lParam);

 private:
  WinSocket* SocketWithHandle(WPARAM handle) const;

  std::vector<WinSocket*> sockets_;  // in the order they joined
  // Objects that asked for their deletion and still exist: a request is carried out only for
  // them, so that an object deleted otherwise meanwhile is never deleted twice.
  std::vector<WinSocket*> deletions_;
  bool setChanged_ = false;

  DECLARE_RESPONSE_TABLE(WinSockSessionX);
};
