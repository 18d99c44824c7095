// A server that cannot start fails its test with the reason: a program that is not installed, a
// port another program holds, a server that ends at once.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/servers/server_process.h"
#include "tests/support/temp_dir.h"

namespace {

std::string FailureOf(const std::function<void()>& start) {
  try {
    start();
  } catch (const ServerError& e) {
    return e.what();
  }
  return "(no failure)";
}

TEST(ServerStartTest, AServerThatCannotStartSaysWhy) {
  TempDir dir;
  // A listening socket of the test's own holds the port.
  int holder = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(holder, 1), 0);
  ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const std::uint16_t taken = ntohs(address.sin_port);

  struct Case {
    const char* name;
    std::function<void()> start;
    std::vector<std::string> reasons;
  } cases[] = {
      {"missing", [] { RequireProgram("/usr/sbin/no-such-server", "no-such-package"); }, {"no-such-package is not installed"}},
      {"port taken",
       [&] { ServerProcess("sleeper", {"/bin/sleep", "30"}, dir.File("taken.log")).Start(taken); },
       {"port " + std::to_string(taken), "is taken by another program"}},
      {"ends at once",
       [&] { ServerProcess("quitter", {"/bin/sh", "-c", "echo no config; exit 3"}, dir.File("quit.log")).Start(FreeLoopbackPort()); },
       {"exited with status 3", "no config"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string failure = FailureOf(c.start);
    for (const std::string& reason : c.reasons) EXPECT_NE(failure.find(reason), std::string::npos) << failure;
  }
  ::close(holder);
}

}  // namespace
