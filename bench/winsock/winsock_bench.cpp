// Throughput and latency of the WinSock layer over loopback, both ends being WinSockets on the
// program's one thread: line round trips, then a 4 MB stream sent in 1024-byte chunks (as a
// post follows its command and reply).
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "online/win_sock_session.h"
#include "online/win_socket.h"
#include "platform/win/platform_init.h"
#include "platform/win/windows.h"

namespace {

using Clock = std::chrono::steady_clock;

// Adds up the bytes delivered and returns 1 while more are expected, 0 once the total is reached.
// With 4,194,304 expected, 4,193,280 bytes received still give 1, and the next 1024 give 0.
class Counter : public WinSockReceiver {
 public:
  explicit Counter(std::size_t expected) : expected_(expected) {}
  int OnData(const char*, int count) override {
    received += static_cast<std::size_t>(count);
    return received < expected_;
  }
  std::size_t received = 0;

 private:
  std::size_t expected_;
};

// Counts finished operations; a server side answers every line it reads.
class BenchSocket : public WinSocket {
 public:
  using WinSocket::WinSocket;
  // With echo on, a finished read sends the reply and a finished send starts the next read, so the
  // server side keeps itself going after one first ReadLine. The client leaves echo off and only
  // counts.
  void OnOpDone(WORD operation) override {
    ++done;
    if (echo && operation == READLINE) SendText("250 ok\r\n", 5000, false);
    if (echo && operation == SEND) ReadLine(false, 5000);
  }
  // A failed operation never raises done, so the waits test this flag too instead of running to
  // their deadline.
  void OnOpError(WORD, WORD) override { failed = true; }
  void OnOpTimeout(WORD) override { failed = true; }
  void OnAccept() override {
    SOCKET accepted = Accept();
    if (accepted == INVALID_SOCKET) return;
    // The peer belongs to the listening socket; a second connection would replace it.
    peer = std::make_unique<BenchSocket>(Session());
    peer->Attach(accepted, true);
  }
  int done = 0;
  bool echo = false;
  bool failed = false;
  std::unique_ptr<BenchSocket> peer;
};

// Both ends live on this thread, so neither makes progress unless messages are pumped here. A
// condition already true returns without pumping; false means that 30 seconds have passed.
template <class F>
bool PumpUntil(F done) {
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
  while (!done()) {
    PumpWaitingMessages();
    if (Clock::now() > deadline) return false;
  }
  return true;
}

double Ms(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, true);
  WinSockSession session(WINSOCK_VERSION);
  BenchSocket server(session, WinSocket::kTcp);
  // Port 0 lets the system choose a free port, so the real one can be read only after Listen.
  server.Listen(HostToNetShort(0), 5);
  WORD port = server.GetSockName().sin_port;
  BenchSocket client(session, WinSocket::kTcp);
  client.Connect(MakeInAddr(127, 0, 0, 1), port, 5000);
  // Both are needed: the client's connect is its first finished operation, and the peer is
  // dereferenced next.
  if (!PumpUntil([&] { return client.done == 1 && server.peer; })) return 1;
  BenchSocket& accepted = *server.peer;

  constexpr int kTrips = 2000;
  accepted.echo = true;
  // Starts the echo cycle, which OnOpDone then continues.
  accepted.ReadLine(false, 5000);
  int before = client.done;
  Clock::time_point start = Clock::now();
  for (int i = 0; i < kTrips; ++i) {
    client.SendText("NOOP\r\n", 5000, false);
    // The send and the reply line each add one to done: from 1 it goes to 2, then 3, where the
    // next trip begins.
    if (!PumpUntil([&] { return client.done > before || client.failed; })) return 1;
    client.ReadLine(false, 5000);
    if (!PumpUntil([&] { return client.done > before + 1 || client.failed; })) return 1;
    before = client.done;
  }
  std::printf("line_round_trip: %.1f us\n", Ms(start) * 1000.0 / kTrips);
  // Echo goes off before the cancel, so that no finished operation starts another read in the way
  // of ReadStream.
  accepted.echo = false;
  accepted.CancelOp();
  constexpr std::size_t kBytes = 4 << 20;
  std::istringstream body(std::string(kBytes, 'x'));
  Counter counter(kBytes);
  accepted.ReadStream(&counter, false, 30000);
  start = Clock::now();
  client.SendStreamFrom(body, 30000, false);
  // Waits for the bytes to arrive, not for the client's send to finish, so the figure covers the
  // receiving side as well.
  if (!PumpUntil([&] { return counter.received >= kBytes || client.failed; }) || client.failed) return 1;
  double streamMs = Ms(start);
  std::printf("stream_4mb_send: %.1f ms\n", streamMs);
  std::printf("stream_throughput: %.1f MB/s\n", 4.0 / (streamMs / 1000.0));

  // The peer was given a pointer to counter, which is destroyed before server, so the peer has to
  // go first.
  server.peer.reset();
  return 0;
}
