// A port on 127.0.0.1 that refuses connections: bound, never listening, for as long as the
// object lives.
#pragma once

#include <cstdint>

class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  // Host byte order.
  std::uint16_t Port() const { return port_; }

 private:
  int fd_;
  std::uint16_t port_ = 0;
};
