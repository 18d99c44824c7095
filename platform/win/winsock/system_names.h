// The system's own names: the services database and the local host's name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ServiceAnswer {
  std::string name;
  std::vector<std::string> aliases;
  std::uint16_t port = 0;  // network byte order
  std::string protocol;
};

// False when the database has no such service (for that protocol, when one is given).
bool LookupService(const char* name, const char* protocol, ServiceAnswer& answer);

// WinSock's gethostname: 0, or SOCKET_ERROR with WSAEFAULT when the name does not fit.
int LocalHostName(char* buffer, int length);
