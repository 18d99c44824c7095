// The scripted peer that the dialogue tests stand on, driven by a plain blocking client.
#include "tests/support/scripted_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The client blocks on its socket, and connects in the constructor; the result is kept for the
// test to check, as a constructor cannot use ASSERT.
class PlainClient {
 public:
  explicit PlainClient(std::uint16_t port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~PlainClient() { Close(); }
  bool connected() const { return connected_; }
  // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of a signal that would
  // end the test program.
  void Send(const std::string& bytes) { ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }
  // Everything until the peer closes, bounded by two seconds.
  std::string ReadToEnd() {
    std::string all;
    char buffer[1024];
    pollfd p{fd_, POLLIN, 0};
    // The two seconds apply to each wait for data and start again after every chunk.
    while (poll(&p, 1, 2000) == 1) {
      ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
      // Zero means that the peer closed and a negative value that receiving failed; either ends
      // the reading with what has arrived.
      if (got <= 0) break;
      all.append(buffer, static_cast<std::size_t>(got));
    }
    return all;
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    // Resetting the descriptor keeps the destructor from closing it a second time.
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

TEST(ScriptedPeerTest, PlaysItsScript) {
  ScriptedPeer peer;
  peer.Line("200 hello").Expect("MODE READER").ExpectUntil(".").ExpectBytes(3).Line("205 bye");
  peer.Start();
  PlainClient client(peer.Port());
  ASSERT_TRUE(client.connected());
  // Everything goes out in one piece, so the peer must divide it itself: a line, lines up to the
  // dot, then three bytes without a line end.
  client.Send("MODE READER\r\nbody\r\n.\r\nxyz");
  EXPECT_EQ(client.ReadToEnd(), "200 hello\r\n205 bye\r\n");
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  EXPECT_EQ(peer.Transcript(), "MODE READER\r\nbody\r\n.\r\nxyz");
}

TEST(ScriptedPeerTest, ReportsWhatWentWrong) {
  struct Case {
    const char* sent;
    const char* failure;
  };
  const Case cases[] = {
      {"QUIT\r\n", "expected \"HELO\", received \"QUIT\""},
      {"HELO\n", "line without CR LF: \"HELO\""},
      {"HEL", "time limit passed while waiting for data"},
  };
  for (const Case& c : cases) {
    // The 300 ms limit keeps the third case short, which has to wait for a line end that never
    // comes.
    ScriptedPeer peer(300);
    peer.Expect("HELO");
    peer.Start();
    PlainClient client(peer.Port());
    client.Send(c.sent);
    EXPECT_FALSE(peer.Wait());
    EXPECT_EQ(peer.Failure(), c.failure);
  }
}

TEST(ScriptedPeerTest, ConnectsAndSeesTheClose) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Listening must begin before the peer starts, since here the peer is the side that connects.
  ASSERT_EQ(listen(listener, 1), 0);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

  ScriptedPeer peer(ScriptedPeer::ConnectTo{ntohs(address.sin_port)}, 2000);
  peer.Line("EHLO me").ExpectClosed();
  peer.Start();
  int accepted = accept(listener, nullptr, nullptr);
  ASSERT_GE(accepted, 0);
  // "EHLO me" with its CR LF is exactly 9 bytes.
  char buffer[9];
  EXPECT_EQ(recv(accepted, buffer, sizeof buffer, MSG_WAITALL), 9);
  // This is the close that the script's last step waits for, so it comes before Wait.
  close(accepted);
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  close(listener);
}

}  // namespace
