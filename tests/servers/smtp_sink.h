// An SMTP sink for the integration tests: Python's aiosmtpd on a 127.0.0.1 port of the test's
// choice, storing every message it accepts with its envelope, byte for byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/servers/server_process.h"
#include "tests/support/temp_dir.h"

struct SunkMessage {
  std::string from;
  std::vector<std::string> to;
  std::string data;  // as it came, dot-unstuffed, without the end line
};

class SmtpSink {
 public:
  SmtpSink() = default;
  ~SmtpSink();

  // Throws ServerError with the reason when the sink cannot start.
  void Start();
  void Stop();
  std::uint16_t Port() const { return port_; }
  // What it stored so far, in order.
  std::vector<SunkMessage> Messages() const;

 private:
  TempDir dir_;
  std::uint16_t port_ = 0;
  std::unique_ptr<ServerProcess> process_;
};
