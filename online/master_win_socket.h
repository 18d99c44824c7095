// A listening socket and the connections it accepts: at most a given number at once; one more
// is refused at once rather than left waiting with no word.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "online/win_socket.h"

class MasterWinSocket;

// An accepted connection. It keeps the listening socket's event selection and counts as
// connected, so that the client's close reaches OnClose at once.
class SlaveWinSocket : public WinSocket {
 public:
  SlaveWinSocket(MasterWinSocket& master, SOCKET handle);
  ~SlaveWinSocket() override;

  MasterWinSocket& Master() const { return master; }

 private:
  MasterWinSocket& master;
};

class MasterWinSocket : public WinSocket {
 public:
  MasterWinSocket(WinSockSession& session, std::uint16_t maxSlaves);
  // Deletes the slaves first.
  ~MasterWinSocket() override;

  void OnAccept() override;
  // The object of an accepted connection.
  virtual SlaveWinSocket* CreateSlave(SOCKET handle) = 0;
  // A connection past the limit; this one closes it.
  virtual void Refuse(SOCKET handle) { RefuseAccepted(handle, {}); }

  std::size_t SlaveCount() const { return slaves.size(); }
  void ForEachSlave(const std::function<void(SlaveWinSocket&)>& function) const;
  // From the slave's destructor: a connection that waited is accepted now.
  void RemoveSlave(SlaveWinSocket* slave);

 private:
  std::uint16_t maxSlaves;
  std::vector<SlaveWinSocket*> slaves;
  bool destroying = false;
};
