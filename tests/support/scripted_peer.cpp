/*
 * Plays a list of steps over one TCP connection at a time, on a thread of its own. The test adds
 * the steps, calls Start and then Wait; Run opens the connection, runs the steps until one fails,
 * and closes. Received bytes go both to pending_, from which the steps take them, and to the
 * transcript. The mutex guards what both threads touch during the run: the failure, the transcript
 * and the done flag. Each wait also watches a stop pipe, so the destructor can end the script
 * early.
 */
#include "tests/support/scripted_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace {

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Small writes must not wait for the delayed acknowledgement of the previous one.
void SetNoDelay(int fd) {
  int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

// Listens already here, so Port is known before Start and an early client waits in the queue until
// the script accepts it. A failure is only stored; Run then skips the script and Wait returns
// false.
ScriptedPeer::ScriptedPeer(int limitMs) : limitMs_(limitMs), connecting_(false) {
  if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
    failure_ = ErrnoText("pipe");
    return;
  }
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    failure_ = ErrnoText("socket");
    return;
  }
  int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // Port 0 lets the system choose, and getsockname below reads back its choice.
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listenFd_, 4) != 0 ||
      getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    failure_ = ErrnoText("listen");
    return;
  }
  port_ = ntohs(address.sin_port);
}

ScriptedPeer::ScriptedPeer(ConnectTo target, int limitMs)
    : limitMs_(limitMs), connecting_(true), connectPort_(target.port) {
  if (pipe2(stopPipe_, O_CLOEXEC) != 0) failure_ = ErrnoText("pipe");
}

ScriptedPeer::~ScriptedPeer() {
  if (thread_.joinable()) {
    char stop = 1;
    // The byte wakes the thread from its poll. It must have ended before the descriptors it uses
    // are closed below.
    [[maybe_unused]] ssize_t written = write(stopPipe_[1], &stop, 1);
    thread_.join();
  }
  CloseConnection();
  for (int fd : {listenFd_, stopPipe_[0], stopPipe_[1]}) {
    if (fd >= 0) close(fd);
  }
}

// Add steps before Start only: the thread reads the list without the lock.
ScriptedPeer& ScriptedPeer::Add(StepKind kind, std::string text, std::size_t count) {
  steps_.push_back(Step{kind, std::move(text), count});
  return *this;
}

ScriptedPeer& ScriptedPeer::Send(std::string bytes) { return Add(StepKind::Send, std::move(bytes)); }
ScriptedPeer& ScriptedPeer::Line(const std::string& text) { return Add(StepKind::Send, text + "\r\n"); }
ScriptedPeer& ScriptedPeer::Expect(std::string line) { return Add(StepKind::Expect, std::move(line)); }
ScriptedPeer& ScriptedPeer::ExpectUntil(std::string last) {
  return Add(StepKind::ExpectUntil, std::move(last));
}
ScriptedPeer& ScriptedPeer::ExpectBytes(std::size_t count) {
  return Add(StepKind::ExpectBytes, {}, count);
}
ScriptedPeer& ScriptedPeer::ExpectClosed() { return Add(StepKind::ExpectClosed); }
// The step's count carries the milliseconds.
ScriptedPeer& ScriptedPeer::Pause(int ms) { return Add(StepKind::Pause, {}, static_cast<std::size_t>(ms)); }
ScriptedPeer& ScriptedPeer::Close() { return Add(StepKind::Close); }
ScriptedPeer& ScriptedPeer::Accept() { return Add(StepKind::Accept); }
ScriptedPeer& ScriptedPeer::Serve(Answerer answerer) {
  Add(StepKind::Serve);
  steps_.back().answerer = std::move(answerer);
  return *this;
}

void ScriptedPeer::Start() {
  // Set before the thread exists, as its deadlines are counted from here.
  startMs_ = NowMs();
  thread_ = std::thread([this] { Run(); });
}

bool ScriptedPeer::Wait() {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) {
    if (failure_.empty()) failure_ = "the script was never started";
    return false;
  }
  // The thread keeps to the limit itself; the margin only guards against a fault in it.
  auto limit = std::chrono::milliseconds(startMs_ + limitMs_ + 1000 - NowMs());
  // Releases the mutex while waiting, so the thread can report. With a limit of 10000 ms, a call
  // 4000 ms after Start waits 7000 ms at most, margin included; a script already done returns at
  // once.
  if (!doneChanged_.wait_for(lock, limit, [this] { return done_; })) {
    if (failure_.empty()) failure_ = "the script did not end in time";
    return false;
  }
  return failure_.empty();
}

std::string ScriptedPeer::Failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

std::string ScriptedPeer::Transcript() const {
  std::lock_guard lock(mutex_);
  return transcript_;
}

long long ScriptedPeer::Deadline() const { return startMs_ + limitMs_; }

void ScriptedPeer::Run() {
  bool ok = Failure().empty() && Open();
  for (std::size_t i = 0; ok && i < steps_.size(); ++i) ok = RunStep(steps_[i]);
  // Closing comes before done_ is set, so the transcript is complete once Wait has seen the end.
  CloseConnection();
  std::lock_guard lock(mutex_);
  done_ = true;
  doneChanged_.notify_all();
}

// Keeps the first failure, as later ones tend to follow from it, and returns false so that a step
// can return the call itself. The caller must not hold the mutex.
bool ScriptedPeer::Fail(std::string what) {
  std::lock_guard lock(mutex_);
  if (failure_.empty()) failure_ = std::move(what);
  return false;
}

// Waits for the descriptor, the stop pipe or the deadline, whichever comes first. An error or
// hang-up also counts as Ready, and the caller's next socket call brings it to light. A negative
// descriptor leaves only the pipe to watch, which makes this a sleep that can be stopped.
ScriptedPeer::WaitResult ScriptedPeer::WaitFor(int fd, short events, long long deadlineMs) {
  for (;;) {
    long long left = deadlineMs - NowMs();
    if (left <= 0) return WaitResult::TimedOut;
    pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {fd, events, 0}};
    int count = poll(fds, fd >= 0 ? 2 : 1, static_cast<int>(left));
    if (count < 0 && errno != EINTR) return WaitResult::Stopped;
    // An interrupted or expired poll goes round again, where the time left is worked out afresh.
    if (count <= 0) continue;
    if (fds[0].revents != 0) return WaitResult::Stopped;
    if (fds[1].revents != 0) return WaitResult::Ready;
  }
}

bool ScriptedPeer::Open() {
  if (!connecting_) return RunStep(Step{StepKind::Accept, {}, 0});
  connFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (connFd_ < 0) return Fail(ErrnoText("socket"));
  sockaddr_in address = Loopback(connectPort_);
  // The socket does not block, so EINPROGRESS is the normal course; it turns writable once the
  // attempt has ended either way, and SO_ERROR tells which.
  if (connect(connFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
      errno != EINPROGRESS) {
    return Fail(ErrnoText("connect"));
  }
  if (WaitFor(connFd_, POLLOUT, Deadline()) != WaitResult::Ready) return Fail("connect: no answer");
  int error = 0;
  socklen_t length = sizeof error;
  getsockopt(connFd_, SOL_SOCKET, SO_ERROR, &error, &length);
  if (error != 0) {
    // ErrnoText reads errno, which getsockopt does not set to the connection's error.
    errno = error;
    return Fail(ErrnoText("connect"));
  }
  SetNoDelay(connFd_);
  return true;
}

bool ScriptedPeer::SendAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // May take only part of the bytes, so the loop goes on from done. MSG_NOSIGNAL turns a broken
    // connection into an error instead of a SIGPIPE that would end the test program.
    ssize_t sent = send(connFd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent > 0) {
      done += static_cast<std::size_t>(sent);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (WaitFor(connFd_, POLLOUT, Deadline()) != WaitResult::Ready) {
        return Fail("send: the other side did not take \"" + bytes + "\" in time");
      }
    } else if (errno != EINTR) {
      return Fail(ErrnoText("send"));
    }
  }
  return true;
}

// Adds what has arrived to the pending bytes; false at the end of the connection or the time.
bool ScriptedPeer::ReadMore() {
  WaitResult waited = WaitFor(connFd_, POLLIN, Deadline());
  if (waited == WaitResult::TimedOut) return Fail("time limit passed while waiting for data");
  if (waited == WaitResult::Stopped) return Fail("stopped");
  char buffer[4096];
  ssize_t got = recv(connFd_, buffer, sizeof buffer, 0);
  // True without new bytes: the callers check pending_ again and come back if it is still short.
  if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  if (got < 0) return Fail(ErrnoText("recv"));
  if (got == 0) return Fail("the other side closed the connection");
  pending_.append(buffer, static_cast<std::size_t>(got));
  // pending_ belongs to the peer's thread alone, but the test may read the transcript at any
  // moment.
  std::lock_guard lock(mutex_);
  transcript_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

// Takes one line off pending_ and leaves the rest for later steps. From "ab\r\ncd" the LF is found
// at 3, so the line is "ab", four bytes go and "cd" stays.
bool ScriptedPeer::ReadLine(std::string& line) {
  for (;;) {
    std::size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      if (end == 0 || pending_[end - 1] != '\r') {
        return Fail("line without CR LF: \"" + pending_.substr(0, end) + "\"");
      }
      line = pending_.substr(0, end - 1);
      pending_.erase(0, end + 1);
      return true;
    }
    if (!ReadMore()) return false;
  }
}

bool ScriptedPeer::RunStep(const Step& step) {
  std::string line;
  switch (step.kind) {
    case StepKind::Send:
      return SendAll(step.text);
    case StepKind::Expect:
      if (!ReadLine(line)) return false;
      return line == step.text || Fail("expected \"" + step.text + "\", received \"" + line + "\"");
    case StepKind::ExpectUntil:
      do {
        if (!ReadLine(line)) return false;
      } while (line != step.text);
      return true;
    case StepKind::ExpectBytes:
      // Bytes beyond the count stay pending for the next step.
      while (pending_.size() < step.count) {
        if (!ReadMore()) return false;
      }
      pending_.erase(0, step.count);
      return true;
    case StepKind::ExpectClosed: {
      // Bytes already read would not show in the poll below, so they are checked first.
      if (!pending_.empty()) return Fail("unexpected data before the close: \"" + pending_ + "\"");
      WaitResult waited = WaitFor(connFd_, POLLIN, Deadline());
      if (waited != WaitResult::Ready) return Fail("the other side did not close in time");
      char byte;
      ssize_t got = recv(connFd_, &byte, 1, 0);
      if (got > 0) return Fail("unexpected data instead of the close");
      return true;  // an orderly close or a reset both end the connection
    }
    case StepKind::Pause: {
      long long until = NowMs() + static_cast<long long>(step.count);
      // Fails at once instead of sleeping: 9500 ms into a limit of 10000, a pause of 600 does not
      // fit.
      if (until > Deadline()) return Fail("a pause runs past the time limit");
      // Here running out of time is the success.
      return WaitFor(-1, 0, until) == WaitResult::TimedOut || Fail("stopped");
    }
    case StepKind::Close:
      CloseConnection();
      return true;
    case StepKind::Serve:
      for (bool more = true; more;) {
        std::string answer;
        if (!ReadLine(line)) return false;
        more = step.answerer(line, answer);
        // Sent before the loop looks at more, so the last line gets its answer too.
        if (!SendAll(answer)) return false;
      }
      return true;
    case StepKind::Accept: {
      if (listenFd_ < 0) return Fail("a connecting peer cannot accept");
      // One connection at a time: a former one still open is closed before the next is awaited.
      CloseConnection();
      if (WaitFor(listenFd_, POLLIN, Deadline()) != WaitResult::Ready) {
        return Fail("no connection arrived in time");
      }
      connFd_ = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (connFd_ < 0) return Fail(ErrnoText("accept"));
      SetNoDelay(connFd_);
      // Bytes left from the former connection must not be taken for the new one's.
      pending_.clear();
      return true;
    }
  }
  return Fail("unknown step");
}

// Closing a socket with unread bytes would reset the connection and could destroy replies still
// on their way, so what has arrived is read first.
void ScriptedPeer::CloseConnection() {
  if (connFd_ < 0) return;
  // Ends the sending side first, so the other side sees the end after the last reply.
  shutdown(connFd_, SHUT_WR);
  char buffer[4096];
  ssize_t got;
  // Reads only what is already there, without waiting; it goes to the transcript but to no step.
  while ((got = recv(connFd_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
    std::lock_guard lock(mutex_);
    transcript_.append(buffer, static_cast<std::size_t>(got));
  }
  close(connFd_);
  // Makes a further call do nothing, as after a Close step, when Run and the destructor call this
  // again.
  connFd_ = -1;
}
