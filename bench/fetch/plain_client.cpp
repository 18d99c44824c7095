#include "bench/fetch/plain_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <vector>

PlainClient::PlainClient(std::uint16_t port) {
  fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    fd = -1;
  }
}

PlainClient::~PlainClient() {
  if (fd >= 0) close(fd);
}

bool PlainClient::Ask(const std::string& command, bool multiLine) {
  const std::string line = command + "\r\n";
  if (fd < 0 || send(fd, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size())) return false;
  return ReadUntil(multiLine ? "\r\n.\r\n" : "\r\n");
}

bool PlainClient::ReadLine() { return ReadUntil("\r\n"); }

// Keeps only what follows the end, for the next reply.
bool PlainClient::ReadUntil(const char* end) {
  const std::size_t length = std::strlen(end);
  std::vector<char> buffer(65536);
  std::size_t searched = 0;
  for (;;) {
    const std::size_t at = pending.find(end, searched);
    if (at != std::string::npos) {
      pending.erase(0, at + length);
      return true;
    }
    searched = pending.size() >= length ? pending.size() - length + 1 : 0;
    // Only the end's length matters of what was searched: the rest is thrown away.
    if (searched > 0) {
      pending.erase(0, searched);
      searched = 0;
    }
    const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
    if (n <= 0) return false;
    // As the program does: a server's writes smaller than a segment wait for our acknowledgement.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
    pending.append(buffer.data(), static_cast<std::size_t>(n));
  }
}
