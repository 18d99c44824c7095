// Helpers of the WinSock session and socket tests: a socket that records every call the session
// makes on it, and the session's 5-second poll run at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "online/win_sock_session.h"
#include "online/win_socket.h"

// Records the virtual operations as short texts ("done READLINE", "error CONNECT 10061", "close").
class RecordingSocket : public WinSocket {
 public:
  using WinSocket::WinSocket;

  void OnSelectError(WORD event, WORD error) override;
  void OnAccept() override;
  void OnClose() override;
  void OnOpDone(WORD operation) override;
  void OnOpTimeout(WORD operation) override;
  void OnOpError(WORD operation, WORD error) override;
  void OnSendProgress(int bytes) override;

  bool Saw(const std::string& call) const;
  // Pumps messages until the call was recorded (bounded); answers whether it was.
  bool AwaitCall(const std::string& call, int limitMs = 3000) const;

  std::vector<std::string> calls;
  std::vector<int> progress;
  std::function<void()> onAccept;
};

// A receiver that keeps everything and ends after a terminator it is given.
class CollectingReceiver : public WinSockReceiver {
 public:
  explicit CollectingReceiver(std::string terminator) : terminator_(std::move(terminator)) {}
  int OnData(const char* bytes, int count) override;
  int TakenAtEnd(int) const override { return takenAtEnd_; }
  std::string received;

 private:
  std::string terminator_;
  int takenAtEnd_ = 0;
};

// One round of the session's poll, as its 5-second timer runs it.
void PollSession(WinSockSession& session);
