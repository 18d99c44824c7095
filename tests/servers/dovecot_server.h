// A private Dovecot POP3 server for the integration tests: one passwd-file user whose Maildir and
// every file of the server lie in a temporary directory, on a 127.0.0.1 port of the test's choice.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/servers/server_process.h"
#include "tests/support/temp_dir.h"

class DovecotServer {
 public:
  static constexpr const char* kUser = "user";
  static constexpr const char* kPassword = "pop secret";

  DovecotServer() = default;
  ~DovecotServer();

  // Throws ServerError with the reason when the server cannot start.
  void Start();
  void Stop();
  std::uint16_t Port() const { return port_; }
  // Empties the mailbox, with Dovecot's own index of it, and delivers the messages, in order.
  void SetMailbox(const std::vector<std::string>& messages);
  // Delivers one more message: text with LF line ends, as a Maildir holds it.
  void Deliver(const std::string& message);
  // The messages the mailbox holds now, in the order delivered.
  std::vector<std::string> Mailbox() const;

 private:
  std::string MaildirPath() const { return dir_.File("mail/Maildir"); }
  void WriteConfiguration();
  void OwnByMailUser(const std::string& path) const;

  TempDir dir_;
  std::uint16_t port_ = 0;
  unsigned mailUid_ = 0, mailGid_ = 0;
  unsigned delivered_ = 0;
  std::unique_ptr<ServerProcess> process_;
};
