// WSAAsyncSelect events of the layer's "winsock.dll": each condition posted once, and again only
// after the call that re-enables it; the close only after the last received byte was read.
#include <string>

#include "tests/platform/winsock_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_peer.h"

namespace {

class WinSockEventsTest : public WinSockTest {
 protected:
  // Reads until recv returns 0 or SOCKET_ERROR. On a non-blocking socket it stops as soon as no
  // bytes are waiting, so the caller can check WSAGetLastError for WSAEWOULDBLOCK.
  std::string ReceiveAll(SOCKET s) {
    std::string all;
    char buffer[256];
    int got;
    while ((got = ws.recv(s, buffer, sizeof buffer, 0)) > 0) all.append(buffer, static_cast<std::size_t>(got));
    return all;
  }
};

TEST_F(WinSockEventsTest, RefusedConnectReports10061) {
  // A bound socket that does not listen refuses connections.
  SOCKET closedPort = ws.socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system choose a free port; getsockname then writes the chosen one into the
  // same structure, which connect uses below.
  SOCKADDR_IN address = Loopback(0);
  ASSERT_EQ(ws.bind(closedPort, reinterpret_cast<SOCKADDR*>(&address), sizeof address), 0);
  int length = sizeof address;
  ASSERT_EQ(ws.getsockname(closedPort, reinterpret_cast<SOCKADDR*>(&address), &length), 0);

  SOCKET s = SelectedStream();
  int result = ws.connect(s, reinterpret_cast<SOCKADDR*>(&address), sizeof address);
  ASSERT_EQ(result, SOCKET_ERROR);
  int error = ws.WSAGetLastError();
  // The refusal may come from connect itself or later in FD_CONNECT, whose error is in the high
  // word of lParam. Both paths must give the same code.
  if (error == WSAEWOULDBLOCK) {
    ASSERT_TRUE(AwaitEvents(s, FD_CONNECT));
    error = WSAGETSELECTERROR(EventsOf(s, FD_CONNECT)[0].lParam);
  }
  EXPECT_EQ(error, WSAECONNREFUSED);
  // Leaves time for stray events: a failed connect must bring neither a write nor a close event.
  PumpMessagesFor(50);
  EXPECT_EQ(CountEvents(s, FD_WRITE), 0);
  EXPECT_EQ(CountEvents(s, FD_CLOSE), 0);
}

TEST_F(WinSockEventsTest, ReadIsPostedAgainOnlyAfterRecv) {
  ScriptedPeer peer;
  // The peer closes only after it has read "ack", so FD_CLOSE cannot mix with the read counts
  // checked before that.
  peer.Send("one\r\n").Pause(150).Send("two\r\n").Expect("ack").Close();
  peer.Start();
  SOCKET s = StartConnect(peer.Port());

  ASSERT_TRUE(AwaitEvents(s, FD_READ));
  EXPECT_EQ(WSAGETSELECTERROR(EventsOf(s, FD_CONNECT).at(0).lParam), 0);
  // 300 outlasts the peer's pause of 150, so both lines are waiting before the first recv.
  PumpMessagesFor(300);  // "two" arrives meanwhile
  EXPECT_EQ(CountEvents(s, FD_READ), 1);
  EXPECT_EQ(CountEvents(s, FD_WRITE), 1);

  char part[4];
  // Takes "one\r" and leaves "\n" plus "two\r\n", six bytes.
  ASSERT_EQ(ws.recv(s, part, 4, 0), 4);
  ASSERT_TRUE(AwaitEvents(s, FD_READ, 2));  // bytes are left
  EXPECT_EQ(ReceiveAll(s), "\ntwo\r\n");
  EXPECT_EQ(ws.WSAGetLastError(), WSAEWOULDBLOCK);
  PumpMessagesFor(50);
  // The recv calls in ReceiveAll enabled FD_READ again, but nothing was left to report, so the
  // count stays at 2.
  EXPECT_EQ(CountEvents(s, FD_READ), 2);

  ASSERT_EQ(ws.send(s, "ack\r\n", 5, 0), 5);
  ASSERT_TRUE(AwaitEvents(s, FD_CLOSE));
  EXPECT_EQ(WSAGETSELECTERROR(EventsOf(s, FD_CLOSE)[0].lParam), 0);
  PumpMessagesFor(50);
  EXPECT_EQ(CountEvents(s, FD_CLOSE), 1);
  EXPECT_EQ(CountEvents(s, FD_WRITE), 1);
  // After an orderly close recv returns 0, not an error.
  EXPECT_EQ(ws.recv(s, part, 4, 0), 0);
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  ws.closesocket(s);
}

TEST_F(WinSockEventsTest, CloseWaitsForTheLastByte) {
  ScriptedPeer peer;
  peer.Send("last words").Close();
  peer.Start();
  SOCKET s = StartConnect(peer.Port());
  ASSERT_TRUE(AwaitEvents(s, FD_READ));
  // Once the script has finished, the peer has sent its bytes and closed, yet FD_CLOSE must be
  // held back while they are unread.
  ASSERT_TRUE(peer.Wait()) << peer.Failure();
  PumpMessagesFor(100);
  EXPECT_EQ(CountEvents(s, FD_CLOSE), 0);

  EXPECT_EQ(ReceiveAll(s), "last words");
  ASSERT_TRUE(AwaitEvents(s, FD_CLOSE));
  // Every event of the socket: the close is the last one.
  std::vector<LONG> order;
  // messages holds the posts of all sockets: wParam names the socket and the low word of lParam
  // the event.
  for (const PostedMessage& m : messages) {
    if (m.wParam == s) order.push_back(WSAGETSELECTEVENT(m.lParam));
  }
  EXPECT_EQ(order, (std::vector<LONG>{FD_CONNECT, FD_WRITE, FD_READ, FD_CLOSE}));
  ws.closesocket(s);
}

TEST_F(WinSockEventsTest, WriteIsPostedAgainAfterWouldBlock) {
  ScriptedPeer peer;
  // The peer reads nothing during the pause, so the sends below fill the buffers until one would
  // block.
  peer.Pause(600).ExpectUntil("END");
  peer.Start();
  SOCKET s = StartConnect(peer.Port());
  ASSERT_TRUE(AwaitEvents(s, FD_WRITE));

  // A send may take only part of the chunk, so the loop adds up the returned counts, not the chunk
  // size.
  std::string chunk(65536, 'x');
  int sent;
  long long total = 0;
  while ((sent = ws.send(s, chunk.data(), static_cast<int>(chunk.size()), 0)) > 0) total += sent;
  ASSERT_EQ(ws.WSAGetLastError(), WSAEWOULDBLOCK);
  ASSERT_GT(total, 0);
  PumpMessagesFor(50);
  // Still only the event from connecting: the failed send enables FD_WRITE again, but it is not
  // posted until there is room.
  EXPECT_EQ(CountEvents(s, FD_WRITE), 1);

  ASSERT_TRUE(AwaitEvents(s, FD_WRITE, 2));  // the peer has begun to read
  std::string end = "\r\nEND\r\n";
  ASSERT_EQ(ws.send(s, end.data(), static_cast<int>(end.size()), 0), static_cast<int>(end.size()));
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  // The peer must have received each counted byte plus the 7 of the end marker, so nothing was
  // lost or sent twice.
  EXPECT_EQ(peer.Transcript().size(), static_cast<std::size_t>(total) + end.size());
  ws.closesocket(s);
}

TEST_F(WinSockEventsTest, AcceptIsPostedAgainOnlyAfterAccept) {
  SOCKET listener = SelectedStream();
  SOCKADDR_IN address = Loopback(0);
  address.sin_addr.s_addr = INADDR_ANY;
  ASSERT_EQ(ws.bind(listener, reinterpret_cast<SOCKADDR*>(&address), sizeof address), 0);
  ASSERT_EQ(ws.listen(listener, 5), 0);
  int length = sizeof address;
  ASSERT_EQ(ws.getsockname(listener, reinterpret_cast<SOCKADDR*>(&address), &length), 0);
  // sin_port is in network byte order and is converted before it goes to the peers.
  std::uint16_t port = ws.ntohs(address.sin_port);

  ScriptedPeer first(ScriptedPeer::ConnectTo{port});
  first.Line("hello").ExpectClosed();
  ScriptedPeer second(ScriptedPeer::ConnectTo{port});
  second.ExpectClosed();
  first.Start();
  ASSERT_TRUE(AwaitEvents(listener, FD_ACCEPT));
  second.Start();
  // The second connection arrives while the first is still waiting to be accepted, and must not
  // add an event.
  PumpMessagesFor(150);
  EXPECT_EQ(CountEvents(listener, FD_ACCEPT), 1);

  SOCKADDR_IN remote{};
  int remoteLength = sizeof remote;
  SOCKET accepted = ws.accept(listener, reinterpret_cast<SOCKADDR*>(&remote), &remoteLength);
  ASSERT_NE(accepted, INVALID_SOCKET);
  EXPECT_EQ(std::string(ws.inet_ntoa(remote.sin_addr)), "127.0.0.1");
  // accept enables the event again, and as a connection is already waiting it is posted without a
  // new arrival.
  ASSERT_TRUE(AwaitEvents(listener, FD_ACCEPT, 2));  // the second one waits

  // The accepted socket has the listener's selection.
  ASSERT_TRUE(AwaitEvents(accepted, FD_READ));
  // No selection call was made for this socket, so its events show that the selection was
  // inherited.
  EXPECT_EQ(CountEvents(accepted, FD_WRITE), 1);
  EXPECT_EQ(ReceiveAll(accepted), "hello\r\n");
  ws.closesocket(accepted);
  EXPECT_TRUE(first.Wait()) << first.Failure();

  SOCKET next = ws.accept(listener, nullptr, nullptr);
  ASSERT_NE(next, INVALID_SOCKET);
  // The queue is empty, and accept fails at once instead of blocking.
  EXPECT_EQ(ws.accept(listener, nullptr, nullptr), INVALID_SOCKET);
  EXPECT_EQ(ws.WSAGetLastError(), WSAEWOULDBLOCK);
  ws.closesocket(next);
  EXPECT_TRUE(second.Wait()) << second.Failure();
  ws.closesocket(listener);
}

TEST_F(WinSockEventsTest, EventsStopWithTheSocket) {
  ScriptedPeer peer;
  peer.Line("ready").Pause(100).Line("more");
  peer.Start();
  SOCKET s = StartConnect(peer.Port());
  ASSERT_TRUE(AwaitEvents(s, FD_READ));
  ASSERT_EQ(ws.closesocket(s), 0);
  std::size_t seen = messages.size();
  // 250 outlasts the peer's pause of 100, so "more" is due within this time and must post nothing.
  PumpMessagesFor(250);
  EXPECT_EQ(messages.size(), seen);
  char byte;
  EXPECT_EQ(ws.recv(s, &byte, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(ws.WSAGetLastError(), WSAENOTSOCK);
  // A new socket never takes the handle of a closed one.
  SOCKET fresh = SelectedStream();
  // With a reused handle, a late event of the old socket would look like one of the new socket's.
  EXPECT_NE(fresh, s);
  ws.closesocket(fresh);
  // The result is not checked, since the peer may fail to send "more" to a closed socket.
  peer.Wait();
}

}  // namespace
