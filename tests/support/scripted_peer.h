// A scripted TCP peer for dialogue tests: it plays an expect/reply script against the code under
// test on its own thread, with plain POSIX sockets, bounded in time.
//
//   ScriptedPeer server;                       // listens on 127.0.0.1, ephemeral port
//   server.Line("200 ready").Expect("MODE READER").Line("200 ok").ExpectClosed();
//   server.Start();
//   ... connect the code under test to 127.0.0.1:server.Port() and pump messages ...
//   EXPECT_TRUE(server.Wait()) << server.Failure();
//
// A listening peer accepts its first connection before the first step; Accept() takes the next
// one after a Close(). A connecting peer (ScriptedPeer{ScriptedPeer::ConnectTo{port}}) connects
// before the first step.
// The whole script must end within the time limit given at construction; a step that waits longer
// fails the script, which then closes its connection. Received lines must end with CR LF.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ScriptedPeer {
 public:
  static constexpr int kDefaultLimitMs = 10000;

  // A peer that listens on 127.0.0.1 on a port the system chooses.
  explicit ScriptedPeer(int limitMs = kDefaultLimitMs);
  // A peer that connects to 127.0.0.1:port (host byte order) when started.
  struct ConnectTo {
    std::uint16_t port;
  };
  explicit ScriptedPeer(ConnectTo target, int limitMs = kDefaultLimitMs);
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  // Script steps, in the order they run.
  ScriptedPeer& Send(std::string bytes);        // sends the bytes as they are
  ScriptedPeer& Line(const std::string& text);  // sends the text and CR LF
  ScriptedPeer& Expect(std::string line);       // the next line received must be this one
  ScriptedPeer& ExpectUntil(std::string last);  // takes lines until one equals `last`
  ScriptedPeer& ExpectBytes(std::size_t count); // takes exactly this many bytes
  ScriptedPeer& ExpectClosed();                 // the other side closes with nothing more sent
  ScriptedPeer& Pause(int ms);                  // waits without reading
  ScriptedPeer& Close();                        // closes the connection
  ScriptedPeer& Accept();                       // listening peer: takes the next connection
  // Answers each line received with what the function gives (sent as it is) until the function
  // returns false; the answer of that last line is sent too. It runs on the peer's thread.
  using Answerer = std::function<bool(const std::string& line, std::string& answer)>;
  ScriptedPeer& Serve(Answerer answerer);

  // The listening port in host byte order (0 for a connecting peer).
  std::uint16_t Port() const { return port_; }

  void Start();
  // Waits at most the time limit for the script to end; true when every step passed.
  bool Wait();
  // The first failure, empty while none.
  std::string Failure() const;
  // Every byte received so far, as received.
  std::string Transcript() const;

 private:
  enum class StepKind { Send, Expect, ExpectUntil, ExpectBytes, ExpectClosed, Pause, Close, Accept, Serve };
  struct Step {
    StepKind kind;
    std::string text;
    std::size_t count = 0;
    Answerer answerer = {};
  };
  enum class WaitResult { Ready, TimedOut, Stopped };

  ScriptedPeer& Add(StepKind kind, std::string text = {}, std::size_t count = 0);
  void Run();
  bool RunStep(const Step& step);
  bool Open();
  bool SendAll(const std::string& bytes);
  bool ReadLine(std::string& line);
  bool ReadMore();
  WaitResult WaitFor(int fd, short events, long long deadlineMs);
  bool Fail(std::string what);
  void CloseConnection();
  long long Deadline() const;

  int limitMs_;
  bool connecting_;
  std::uint16_t connectPort_ = 0;
  std::uint16_t port_ = 0;
  int listenFd_ = -1;
  int connFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  long long startMs_ = 0;
  std::vector<Step> steps_;
  std::string pending_;  // received bytes not yet taken by a step

  mutable std::mutex mutex_;
  std::condition_variable doneChanged_;
  bool done_ = false;
  std::string failure_;
  std::string transcript_;
  std::thread thread_;
};
