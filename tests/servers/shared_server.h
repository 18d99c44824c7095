// A server that the tests of one program share: started at the first use, stopped when the
// program ends. A failure to start is kept and thrown again to every test that asks, so that each
// of them fails with the reason.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "tests/servers/server_process.h"

template <class Server>
class SharedServer {
 public:
  explicit SharedServer(std::function<std::unique_ptr<Server>()> start) : start_(std::move(start)) {}

  Server& Get() {
    if (!server_ && failure_.empty()) {
      try {
        server_ = start_();
      } catch (const std::exception& e) {
        failure_ = e.what();
      }
    }
    if (!server_) throw ServerError(failure_);
    return *server_;
  }

 private:
  std::function<std::unique_ptr<Server>()> start_;
  std::unique_ptr<Server> server_;
  std::string failure_;
};

// The one shared server of a kind that needs nothing but Start().
template <class Server>
Server& StartedOnce() {
  static SharedServer<Server> shared([] {
    auto server = std::make_unique<Server>();
    server->Start();
    return server;
  });
  return shared.Get();
}
