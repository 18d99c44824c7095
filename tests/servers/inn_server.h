// A private INN 2.7 for the integration tests: innd on one 127.0.0.1 port for feeding and (after
// MODE READER) reading, a standalone nnrpd on another that asks for AUTHINFO, all their files in
// a temporary directory, the groups made in its active file before innd starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/servers/line_client.h"
#include "tests/servers/server_process.h"
#include "tests/support/temp_dir.h"

struct InnGroup {
  std::string name;
  bool posting;  // false: the active file's "n", posting refused
};

class InnServer {
 public:
  static constexpr const char* kUser = "reader";
  static constexpr const char* kPassword = "right horse";

  // extraConf: further inn.conf lines, each ending in a newline.
  explicit InnServer(std::vector<InnGroup> groups, std::string extraConf = {});
  ~InnServer();

  // Writes the configuration and the empty databases and starts both servers; throws ServerError.
  void Start();
  void Stop();
  std::uint16_t Port() const { return port_; }
  std::uint16_t AuthPort() const { return authPort_; }
  // Streams the articles to innd (text with CR LF line ends and a Message-ID header), in order;
  // throws naming the first one it refused.
  void Feed(const std::vector<std::string>& articles);
  // A connection that has said MODE READER.
  std::unique_ptr<LineClient> Reader();
  const std::string& Dir() const { return dir_.Path(); }

 private:
  void WriteConfiguration();
  std::vector<std::string> Environment() const;

  std::vector<InnGroup> groups_;
  std::string extraConf_;
  TempDir dir_;
  std::uint16_t port_ = 0;
  std::uint16_t authPort_ = 0;
  std::unique_ptr<ServerProcess> innd_;
  std::unique_ptr<ServerProcess> nnrpd_;
};
