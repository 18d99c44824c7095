// A plain news client over a POSIX socket, the measure of what the wire allows: one command at
// a time, replies read into a 64 KiB buffer and thrown away.
#pragma once

#include <cstdint>
#include <string>

class PlainClient {
 public:
  explicit PlainClient(std::uint16_t port);
  ~PlainClient();
  PlainClient(const PlainClient&) = delete;
  PlainClient& operator=(const PlainClient&) = delete;

  // Sends the command and reads its reply: one line, or up to the end line when multiLine is set.
  bool Ask(const std::string& command, bool multiLine);
  // Reads one line.
  bool ReadLine();

 private:
  bool ReadUntil(const char* end);

  int fd = -1;
  std::string pending;
};
