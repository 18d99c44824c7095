/*
 * Accepts connections up to a limit and keeps pointers to the slaves it owns. A slave takes itself
 * off the list in its destructor, so deleting it is enough.
 */
#include "online/master_win_socket.h"

#include <algorithm>

SlaveWinSocket::SlaveWinSocket(MasterWinSocket& master, SOCKET handle) : WinSocket(master.Session()), master(master) {
  Attach(handle, true);
}

SlaveWinSocket::~SlaveWinSocket() { master.RemoveSlave(this); }

MasterWinSocket::MasterWinSocket(WinSockSession& session, std::uint16_t maxSlaves)
    : WinSocket(session, kTcp), maxSlaves(maxSlaves) {}

MasterWinSocket::~MasterWinSocket() {
  // Each delete calls RemoveSlave, which shortens the list until the loop ends; the flag keeps it
  // from posting accept events meanwhile.
  destroying = true;
  while (!slaves.empty()) delete slaves.front();
}

void MasterWinSocket::OnAccept() {
  SOCKET handle = Accept();
  if (handle == INVALID_SOCKET) return;
  if (slaves.size() >= maxSlaves)
    Refuse(handle);
  else
    slaves.push_back(CreateSlave(handle));
}

void MasterWinSocket::ForEachSlave(const std::function<void(SlaveWinSocket&)>& function) const {
  for (SlaveWinSocket* slave : slaves) function(*slave);
}

void MasterWinSocket::RemoveSlave(SlaveWinSocket* slave) {
  std::erase(slaves, slave);
  if (!destroying) PostSelectEvent(FD_ACCEPT);
}
