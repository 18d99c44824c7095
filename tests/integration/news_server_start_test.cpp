// A server that cannot start fails its test with the reason: a program that is not installed, a
// port another program holds, a server that ends at once; a port taken meanwhile is tried again.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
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

// Test runs at the same time race for ports: a port taken between its choice and the server's
// listening is told apart from other failures, so that the server starts again on another.
TEST(ServerStartTest, APortTakenMeanwhileIsRetriedOnAnother) {
  TempDir dir;
  // Bound but not listening, the port looks free until the test listens on it while the server
  // (which never listens, nor inherits the socket) starts.
  int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const std::uint16_t port = ntohs(address.sin_port);
  std::thread listener([holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::listen(holder, 1);
  });
  ServerProcess sleeper("sleeper", {"/bin/sleep", "30"}, dir.File("sleeper.log"));
  EXPECT_THROW(sleeper.Start(port), PortTakenError);
  listener.join();
  ::close(holder);
  EXPECT_EQ(sleeper.Pid(), -1) << "stopped";

  ServerProcess refused("refused", {"/bin/sh", "-c", "echo 'bind: Address already in use' >&2; exit 1"},
                        dir.File("refused.log"));
  EXPECT_THROW(refused.Start(FreeLoopbackPort()), PortTakenError);
  ServerProcess broken("broken", {"/bin/sh", "-c", "exit 1"}, dir.File("broken.log"));
  try {
    broken.Start(FreeLoopbackPort());
    ADD_FAILURE() << "started";
  } catch (const PortTakenError&) {
    ADD_FAILURE() << "another failure is not a taken port";
  } catch (const ServerError&) {
  }

  int starts = 0, stops = 0;
  StartRetryingTakenPorts([&] { if (++starts < 3) throw PortTakenError("taken"); }, [&] { ++stops; });
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(stops, 2);
  starts = stops = 0;
  EXPECT_THROW(StartRetryingTakenPorts([&] { ++starts; throw PortTakenError("taken"); }, [&] { ++stops; }), PortTakenError);
  EXPECT_EQ(starts, 5) << "a bounded number of attempts";
  starts = 0;
  EXPECT_THROW(StartRetryingTakenPorts([&] { ++starts; throw ServerError("broken"); }, [] {}), ServerError);
  EXPECT_EQ(starts, 1) << "other failures are not retried";
}

}  // namespace
