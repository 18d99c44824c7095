// WinSocket against scripted peers on 127.0.0.1: lookups, connects, lines and blocks, sends from
// streams, time limits found by the poll, listening and accepting, the close event.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <sstream>
#include <string>

#include "foundation/xerror.h"
#include "tests/online/win_socket_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_peer.h"

namespace {

class WinSocketTest : public ::testing::Test {
 protected:
  static DWORD Loopback() { return MakeInAddr(127, 0, 0, 1); }

  // Starts the peer and connects the socket to it.
  void Connect(RecordingSocket& socket, ScriptedPeer& peer) {
    peer.Start();
    socket.Connect(Loopback(), HostToNetShort(peer.Port()), 3000);
    // This makes "done CONNECT" the first entry in the list of calls, which tests comparing the
    // whole list have to include.
    ASSERT_TRUE(socket.AwaitCall("done CONNECT"));
    ASSERT_TRUE(socket.IsConnected());
  }

  // Needed when an operation is repeated: AwaitCall would be satisfied by the first record, so
  // tests wait for the count to reach 2 instead.
  int Count(const RecordingSocket& socket, const std::string& call) {
    return static_cast<int>(std::count(socket.calls.begin(), socket.calls.end(), call));
  }

  // As a member of the fixture it outlives the sockets that a test declares as locals, which are
  // destroyed when the test body ends.
  WinSockSession session{WINSOCK_VERSION};
};

TEST_F(WinSocketTest, RefusedConnectReports10061) {
  // A bound socket that does not listen refuses connections.
  RecordingSocket closed(session, WinSocket::kTcp);
  // The port stays zero, so the system picks a free one. GetSockName reads it back in network
  // order, the order Connect takes, so it is passed on without conversion.
  SOCKADDR_IN local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = Loopback();
  ASSERT_EQ(WinSockFunctions().bind(closed.Handle(), reinterpret_cast<SOCKADDR*>(&local), sizeof local), 0);
  WORD port = closed.GetSockName().sin_port;

  RecordingSocket socket(session, WinSocket::kTcp);
  socket.Connect(Loopback(), port, 3000);
  // Waits for whatever comes first, because the refusal may be reported either as a failed
  // operation or as a failed select event. Both are accepted below.
  ASSERT_TRUE(PumpMessagesUntil([&] { return !socket.calls.empty(); }));
  EXPECT_TRUE(socket.Saw("error CONNECT 10061") || socket.Saw("select error CONNECT 10061")) << socket.calls[0];
  EXPECT_FALSE(socket.IsConnected());
  EXPECT_EQ(WinSockSession::ErrorText(10061), "Connection refused by server (Error 10061)");
}

TEST_F(WinSocketTest, LooksUpLocalhost) {
  RecordingSocket socket(session, WinSocket::kTcp);
  socket.LookupHost("localhost", 5000, false);
  EXPECT_TRUE(session.IsLookupPending());
  ASSERT_TRUE(socket.AwaitCall("done GETHOSTBYNAME"));
  EXPECT_EQ(socket.HostFromLookup().address, Loopback());
  EXPECT_FALSE(socket.LookedUpName().empty());
  EXPECT_FALSE(session.IsLookupPending());

  socket.LookupAddress(Loopback(), 5000);
  ASSERT_TRUE(socket.AwaitCall("done GETHOSTBYADDR"));
  EXPECT_EQ(socket.HostFromLookup().address, Loopback());
}

// One lookup runs at a time. The second socket shows the operation as current at once but has no
// task yet, and the end of the first lookup does not start it: only a poll round does.
TEST_F(WinSocketTest, SecondLookupWaitsForThePollAfterTheFirst) {
  RecordingSocket first(session, WinSocket::kTcp);
  RecordingSocket second(session, WinSocket::kTcp);
  first.LookupHost("localhost", 5000, false);
  second.LookupHost("localhost", 5000, false);
  EXPECT_EQ(second.Operation(), WinSocket::GETHOSTBYNAME);
  EXPECT_EQ(second.AsyncTask(), nullptr);

  ASSERT_TRUE(first.AwaitCall("done GETHOSTBYNAME"));
  // Gives a wrongly started second lookup time to report before the list is checked for being
  // empty.
  PumpMessagesFor(100);
  EXPECT_TRUE(second.calls.empty());
  PollSession(session);
  ASSERT_TRUE(second.AwaitCall("done GETHOSTBYNAME"));
  EXPECT_EQ(second.HostFromLookup().address, Loopback());
}

TEST_F(WinSocketTest, LineSplitOverTwoReadsComesOnce) {
  ScriptedPeer peer;
  // The first part holds no CR LF, so the read that gets it must not report a line. The pause
  // makes it likely that the rest arrives in a separate read.
  peer.Send("200 hel").Pause(150).Send("lo\r\n").ExpectClosed();
  RecordingSocket socket(session, WinSocket::kTcp);
  Connect(socket, peer);
  socket.ReadLine(false, 3000);
  ASSERT_TRUE(socket.AwaitCall("done READLINE"));
  EXPECT_EQ(socket.LastLine(), "200 hello");
  PumpMessagesFor(50);
  EXPECT_EQ(Count(socket, "done READLINE"), 1);
  socket.Close();
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

TEST_F(WinSocketTest, TwoLinesInOneReadComeOneAtATime) {
  ScriptedPeer peer;
  peer.Send("201 one\r\n202 two\r\n").ExpectClosed();
  RecordingSocket socket(session, WinSocket::kTcp);
  Connect(socket, peer);
  socket.ReadLine(false, 3000);
  ASSERT_TRUE(socket.AwaitCall("done READLINE"));
  EXPECT_EQ(socket.LastLine(), "201 one");
  // The second line is already buffered here. It must stay unreported until the owner asks for it,
  // so the count remains 1.
  PumpMessagesFor(50);
  EXPECT_EQ(Count(socket, "done READLINE"), 1);
  // The second line is already here: no new network data is needed.
  socket.ReadLine(false, 3000);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Count(socket, "done READLINE") == 2; }));
  EXPECT_EQ(socket.LastLine(), "202 two");
  socket.Close();
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

TEST_F(WinSocketTest, LineLongerThanTheBufferIsDroppedWhole) {
  // A line two bytes shorter than the buffer and its CR LF fill it exactly; one byte more cannot
  // be held.
  constexpr std::size_t kFull = WinSocket::kBufferSize;
  // With the CR LF added, the first length comes to exactly kBufferSize and fits. The second is
  // one byte over and is the smallest that gets dropped; the last is still being dropped after the
  // buffer has filled once.
  for (std::size_t length : {kFull - 2, kFull - 1, kFull, kFull + 12000}) {
    ScriptedPeer peer;
    peer.Send(std::string(length, 'x') + "\r\n250 next\r\n").ExpectClosed();
    RecordingSocket socket(session, WinSocket::kTcp);
    Connect(socket, peer);
    socket.ReadLine(false, 3000);
    if (length + 2 <= WinSocket::kBufferSize) {
      ASSERT_TRUE(socket.AwaitCall("done READLINE"));
      EXPECT_EQ(socket.LastLine().size(), length);
      socket.ReadLine(false, 3000);
      ASSERT_TRUE(PumpMessagesUntil([&] { return Count(socket, "done READLINE") == 2; }));
    } else {
      // A dropped line is not reported, so the first completion already carries the line after it
      // and one ReadLine is enough.
      ASSERT_TRUE(socket.AwaitCall("done READLINE")) << length;
    }
    EXPECT_EQ(socket.LastLine(), "250 next") << length;
    socket.Close();
    EXPECT_TRUE(peer.Wait()) << peer.Failure();
  }
}

TEST_F(WinSocketTest, WhatFollowsTheDataOfAStreamWaitsForTheNextRead) {
  ScriptedPeer peer;
  peer.Send("line 1\r\n.\r\n211 after\r\n").ExpectClosed();
  RecordingSocket socket(session, WinSocket::kTcp);
  Connect(socket, peer);
  // The terminator is found at the dot line, so the receiver takes 11 bytes. "211 after" arrived
  // with them and must be kept for the ReadLine that follows.
  CollectingReceiver receiver(".\r\n");
  socket.ReadStream(&receiver, false, 3000);
  ASSERT_TRUE(socket.AwaitCall("done READSTREAM"));
  EXPECT_EQ(receiver.received, "line 1\r\n.\r\n");
  socket.ReadLine(false, 3000);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Count(socket, "done READLINE") == 1; }));
  EXPECT_EQ(socket.LastLine(), "211 after");
  socket.Close();
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

// Every line the peer sent before its close is taken, however many reads that takes.
TEST_F(WinSocketTest, LinesBufferedBeforeTheCloseAreAllTakenFirst) {
  ScriptedPeer peer;
  peer.Send("201 one\r\n202 two\r\n203 three\r\n204 four\r\n205 bye\r\n").Close();
  RecordingSocket socket(session, WinSocket::kTcp);
  Connect(socket, peer);
  std::vector<std::string> lines;
  socket.ReadLine(false, 3000);
  while (lines.size() < 5) {
    // The count has to exceed the lines already taken: with two stored, the third completion is
    // awaited. LastLine holds just the latest line, so it is copied before the next request.
    ASSERT_TRUE(PumpMessagesUntil([&] { return Count(socket, "done READLINE") > static_cast<int>(lines.size()); }))
        << ::testing::PrintToString(socket.calls);
    lines.push_back(socket.LastLine());
    // The owner works on each line before it asks for the next, as a dialogue does.
    PumpMessagesFor(20);
    // After the fifth line this asks for a sixth that never comes. That read is still open when
    // the close is reported.
    socket.ReadLine(false, 3000);
  }
  ASSERT_TRUE(socket.AwaitCall("close"));
  EXPECT_EQ(lines, (std::vector<std::string>{"201 one", "202 two", "203 three", "204 four", "205 bye"}));
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

TEST_F(WinSocketTest, PeerClosingMidBlockEndsWithTheClose) {
  ScriptedPeer peer;
  peer.Send("220 part of a ").Pause(50).Send("block").Close();
  RecordingSocket socket(session, WinSocket::kTcp);
  Connect(socket, peer);
  CollectingReceiver receiver(".\r\n");
  socket.ReadStream(&receiver, false, 3000);
  // Both parts reach the receiver, but neither completes its terminator, so the read cannot finish
  // as done. The close ends it instead and sets the operation back to IDLE.
  ASSERT_TRUE(socket.AwaitCall("close"));
  EXPECT_EQ(receiver.received, "220 part of a block");
  EXPECT_FALSE(socket.IsOpen());
  EXPECT_FALSE(socket.IsConnected());
  EXPECT_EQ(socket.Operation(), WinSocket::IDLE);
  EXPECT_FALSE(socket.Saw("done READSTREAM"));
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

TEST_F(WinSocketTest, SendsAStreamWithProgress) {
  std::string body;
  for (int i = 0; body.size() < 5000; ++i) body += "line " + std::to_string(i) + "\r\n";
  // The loop stops after the line that passes 5000 bytes, so the text is cut to the exact size
  // that the peer expects and the progress must add up to.
  body.resize(5000);
  ScriptedPeer peer;
  peer.ExpectBytes(body.size()).Line("240 thanks");
  RecordingSocket socket(session, WinSocket::kTcp);
  Connect(socket, peer);
  std::istringstream stream(body);
  socket.SendStreamFrom(stream, 3000, false);
  ASSERT_TRUE(socket.AwaitCall("done SEND"));
  EXPECT_EQ(std::accumulate(socket.progress.begin(), socket.progress.end(), 0), 5000);
  // Progress counts the bytes of one step, not a running total, so no entry may be larger than a
  // chunk.
  for (int bytes : socket.progress) EXPECT_LE(bytes, WinSocket::kSendChunk);
  socket.ReadLine(false, 3000);
  ASSERT_TRUE(socket.AwaitCall("done READLINE"));
  EXPECT_EQ(socket.LastLine(), "240 thanks");
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  EXPECT_EQ(peer.Transcript(), body);
  // Completion is reported once for the whole stream, however many chunks it took.
  EXPECT_EQ(Count(socket, "done SEND"), 1);
}

TEST_F(WinSocketTest, SendsTextAndBytes) {
  ScriptedPeer peer;
  peer.Expect("MODE READER").ExpectBytes(3);
  RecordingSocket socket(session, WinSocket::kTcp);
  Connect(socket, peer);
  socket.SendText("MODE READER\r\n", 3000, false);
  ASSERT_TRUE(socket.AwaitCall("done SEND"));
  // The length is given explicitly because the data contains a zero byte, at which a text send
  // would stop.
  socket.SendBytes("a\0b", 3, 3000, false);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Count(socket, "done SEND") == 2; }));
  // Progress belongs to stream sends; neither the text nor the byte block reports any.
  EXPECT_TRUE(socket.progress.empty());
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
  // The command with its CR LF is 13 bytes and the block 3, hence 16. Without that length the
  // string would end at the zero byte.
  EXPECT_EQ(peer.Transcript(), std::string("MODE READER\r\na\0b", 16));
}

TEST_F(WinSocketTest, PollFindsTheTimeout) {
  ScriptedPeer peer;
  peer.Pause(1000);
  RecordingSocket socket(session, WinSocket::kTcp);
  Connect(socket, peer);
  socket.ReadLine(false, 100);
  // The limit of 100 ms has passed, yet nothing is recorded: an expired limit goes unnoticed until
  // a poll round looks at it.
  PumpMessagesFor(200);
  EXPECT_TRUE(socket.calls == std::vector<std::string>{"done CONNECT"});
  PollSession(session);
  EXPECT_EQ(socket.calls.back(), "timeout READLINE");
  EXPECT_EQ(socket.Operation(), WinSocket::IDLE);
  // The timeout ended the operation, so a further round finds nothing to report.
  PollSession(session);
  EXPECT_EQ(Count(socket, "timeout READLINE"), 1);

  // A continuation line without a limit of its own runs under the limit before it.
  socket.StartTimer(100);
  // A limit of 0 does not restart or remove the one set by StartTimer, so the poll after 200 ms
  // still finds it expired.
  socket.ReadLine(false, 0);
  PumpMessagesFor(200);
  PollSession(session);
  EXPECT_EQ(Count(socket, "timeout READLINE"), 2);
}

TEST_F(WinSocketTest, ListensAndAccepts) {
  RecordingSocket master(session, WinSocket::kTcp);
  // Port 0 lets the system choose, and the client is then pointed at the port read back from the
  // socket.
  master.Listen(HostToNetShort(0), 5);
  std::uint16_t port = NetToHostShortOf(master.GetSockName());
  std::unique_ptr<RecordingSocket> slave;
  master.onAccept = [&] {
    SOCKET accepted = master.Accept();
    if (accepted == INVALID_SOCKET) return;
    // The accepted handle gets a socket object of its own in the same session, while the master
    // goes on listening. The count below is therefore 2.
    slave = std::make_unique<RecordingSocket>(session);
    slave->Attach(accepted, true);
    slave->ReadLine(false, 3000);
  };

  ScriptedPeer client(ScriptedPeer::ConnectTo{port});
  client.Line("HELO client").Expect("250 Hello").ExpectClosed();
  client.Start();
  ASSERT_TRUE(PumpMessagesUntil([&] { return slave && slave->Saw("done READLINE"); }));
  EXPECT_EQ(slave->LastLine(), "HELO client");
  EXPECT_EQ(session.SocketCount(), 2);
  slave->SendText("250 Hello\r\n", 3000, false);
  ASSERT_TRUE(slave->AwaitCall("done SEND"));
  // With no connection waiting, Accept answers INVALID_SOCKET instead of blocking or throwing,
  // which is why the handler above tests for it.
  EXPECT_EQ(master.Accept(), INVALID_SOCKET);  // nothing more waits
  // Destroying the socket closes the connection. The client's script ends by expecting that, so
  // this must come before waiting for the client.
  slave.reset();
  EXPECT_EQ(session.SocketCount(), 1);
  EXPECT_TRUE(client.Wait()) << client.Failure();
}

TEST_F(WinSocketTest, CloseEventOnlyWhileConnected) {
  ScriptedPeer peer;
  peer.Line("205 bye").Close();
  RecordingSocket socket(session, WinSocket::kTcp);
  Connect(socket, peer);
  socket.ReadLine(false, 3000);
  ASSERT_TRUE(socket.AwaitCall("close"));
  // The line came before the close.
  EXPECT_EQ(socket.calls, (std::vector<std::string>{"done CONNECT", "done READLINE", "close"}));
  EXPECT_EQ(socket.LastLine(), "205 bye");
  EXPECT_FALSE(socket.IsOpen());

  // A close event for a socket that is not connected calls nothing after OnSelectMsg.
  RecordingSocket idle(session, WinSocket::kTcp);
  // Called directly, without a message, so the result can be checked at once. The socket has to
  // stay open.
  idle.HandleSelectMsg(MAKELPARAM(FD_CLOSE, 0), false);
  EXPECT_TRUE(idle.calls.empty());
  EXPECT_TRUE(idle.IsOpen());
  EXPECT_TRUE(peer.Wait()) << peer.Failure();
}

TEST_F(WinSocketTest, FailuresThrowTheirText) {
  RecordingSocket socket(session);
  socket.Attach(0x7FFFFFF0, false);  // a handle WinSock never gave
  try {
    socket.Close();
    FAIL() << "closing a bad handle must throw";
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), kWinSockErrorTextId);
    EXPECT_STREQ(error.what(), "WSAENOTSOCK (Error 10038)");
  }
  // The destructor meets the same failure and keeps quiet.
  auto doomed = std::make_unique<RecordingSocket>(session);
  doomed->Attach(0x7FFFFFF1, false);
  EXPECT_NO_THROW(doomed.reset());
  // The socket whose Close threw still belongs to the session, while the destroyed one has left it
  // despite its failure.
  EXPECT_EQ(session.SocketCount(), 1);

  WORD port = 0;
  EXPECT_THROW(socket.GetServByName("no-such-service", "tcp", port), XError);
  socket.GetServByName("nntp", "tcp", port);
  // The port comes back in network order and needs converting before it can be compared with 119.
  EXPECT_EQ(NetToHostShort(port), 119);
  EXPECT_THROW(socket.Create(7), XError);
}

TEST_F(WinSocketTest, DeleteLaterDeletesOnceAfterTheMessage) {
  // Allocated without an owner, since the deferred request deletes it.
  auto* socket = new RecordingSocket(session, WinSocket::kTcp);
  socket->DeleteLater();
  socket->DeleteLater();
  // Neither request has run yet, so the socket is still counted. Both are made before messages are
  // pumped, and they must lead to one deletion.
  EXPECT_EQ(session.SocketCount(), 1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return session.SocketCount() == 0; }));

  // An object deleted otherwise before its request runs is not deleted again.
  auto* other = new RecordingSocket(session, WinSocket::kTcp);
  other->DeleteLater();
  delete other;
  // Lets the outdated request come up, which would touch freed memory if it still referred to the
  // object.
  PumpMessagesFor(50);
  EXPECT_EQ(session.SocketCount(), 0);
}

}  // namespace
