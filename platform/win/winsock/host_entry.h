// A host entry as the resolver gives it, and its copy into WinSock's HOSTENT layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostAnswer {
  int error = 0;  // a WinSock code; the rest is empty when it is not 0
  std::string name;
  std::vector<std::string> aliases;
  std::vector<std::uint32_t> addresses;  // network byte order
};

// Writes a HOSTENT with its lists and strings into the buffer, everything pointing inside it.
// Answers the bytes used, or, when the buffer is too small, -(the bytes needed).
int PackHostEntry(const HostAnswer& answer, char* buffer, int length);
