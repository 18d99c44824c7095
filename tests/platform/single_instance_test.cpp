/*
 * Exercises the start-up handshake by which a later start of a program asks the running one to
 * show its window. The two sides talk over a Unix socket: the request is "activate\n" and the
 * reply "ok\n". One test plays the later start against a real listener, one plays the listener
 * from a thread, and one leaves a dead socket file in the way. Each test gets its own temporary
 * socket folder through an environment variable.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/win/single_instance.h"
#include "platform/win/windows.h"
#include "tests/support/message_pump.h"

namespace {

sockaddr_un Address(const char* path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying one byte less than the array holds keeps the last zero of the cleared struct, so a
  // long path is cut but still terminated.
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  return address;
}

class SingleInstance : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/kolvi_instance_XXXXXX";
    dir = mkdtemp(pattern);
    setenv("KOLVI_INSTANCE_DIR", dir.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("KOLVI_INSTANCE_DIR");
    std::system(("rm -rf " + dir).c_str());
  }
  std::string dir;
};

TEST_F(SingleInstance, FirstStartListensAndBringsItsWindowUpWhenAsked) {
  // False means that no earlier instance answered; from here on this process is the one listening.
  ASSERT_FALSE(ActivatePreviousInstance("kolvi_first"));
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "InstanceTest";
  RegisterClass(&wc);
  HWND main = CreateWindow("InstanceTest", "main", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND popup = CreateWindow("InstanceTest", "popup", WS_POPUP | WS_VISIBLE, 0, 0, 5, 5, main, nullptr, nullptr, nullptr);
  HWND other = CreateWindow("InstanceTest", "other", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND hidden = CreateWindow("InstanceTest", "hidden", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Z order now: hidden, other, popup, main. The first visible one is "other"; make it main.
  BringWindowToTop(main);
  BringWindowToTop(hidden);

  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = Address(InstanceSocketPath("kolvi_first"));
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(write(fd, "activate\n", 9), 9);
  char reply[8] = {};
  // The poll has a zero timeout, so the check does not block and messages keep being handled
  // between tries.
  bool answered = PumpMessagesUntil([&] {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1 && read(fd, reply, sizeof reply - 1) > 0;
  });
  close(fd);
  EXPECT_TRUE(answered);
  EXPECT_STREQ(reply, "ok\n");
  // The popup went to the top after its owner.
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), popup);
  EXPECT_EQ(GetWindow(popup, GW_HWNDNEXT), main);
  // The popup goes before main, because in Win32 destroying an owner destroys the windows it owns.
  for (HWND w : {popup, main, other, hidden}) DestroyWindow(w);
}

TEST_F(SingleInstance, LaterStartFindsTheFirstAndAsksIt) {
  std::string path = InstanceSocketPath("kolvi_second");
  int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = Address(path.c_str());
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(server, 1), 0);
  std::string request;
  std::thread first([&] {
    pollfd p{server, POLLIN, 0};
    // The wait is limited to five seconds, so the join below returns even if nobody connects.
    if (poll(&p, 1, 5000) != 1) return;
    int client = accept(server, nullptr, nullptr);
    char buffer[32] = {};
    pollfd c{client, POLLIN, 0};
    if (poll(&c, 1, 5000) == 1) request.assign(buffer, static_cast<std::size_t>(read(client, buffer, sizeof buffer)));
    (void)!write(client, "ok\n", 3);
    close(client);
  });
  EXPECT_TRUE(ActivatePreviousInstance("kolvi_second"));
  // The join must come before request is read, since the thread writes it without a lock.
  first.join();
  close(server);
  EXPECT_EQ(request, "activate\n");
}

TEST_F(SingleInstance, AStaleSocketFileDoesNotStopTheFirstStart) {
  std::string path = InstanceSocketPath("kolvi_stale");
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = Address(path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing a bound Unix socket does not remove its path from the file system.
  close(fd);  // the file stays, nobody listens
  EXPECT_FALSE(ActivatePreviousInstance("kolvi_stale"));
  EXPECT_EQ(access(path.c_str(), F_OK), 0);
}

}  // namespace
