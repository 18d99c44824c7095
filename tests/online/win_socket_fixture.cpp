/*
 * Turns the calls a session makes on a socket into short texts that tests can wait for and
 * compare. Each override appends its text to one list in order of arrival, and AwaitCall pumps
 * messages until a text appears there or the time runs out. Because the list is never cleared
 * here, a text recorded earlier satisfies a later wait at once.
 */
#include "tests/online/win_socket_fixture.h"

#include <algorithm>
#include <iterator>

#include "online/win_sock_session_x.h"
#include "tests/support/message_pump.h"

namespace {

std::string OperationName(WORD operation) {
  static const char* const names[] = {"IDLE", "GETHOSTBYNAME", "GETHOSTBYADDR", "CONNECT",
                                      "SEND", "READLINE",      "READSTREAM",    "TIMER"};
  return operation < std::size(names) ? names[operation] : std::to_string(operation);
}

std::string EventName(WORD event) {
  switch (event) {
    case FD_READ: return "READ";
    case FD_WRITE: return "WRITE";
    case FD_ACCEPT: return "ACCEPT";
    case FD_CONNECT: return "CONNECT";
    case FD_CLOSE: return "CLOSE";
    default: return std::to_string(event);
  }
}

}  // namespace

void RecordingSocket::OnSelectError(WORD event, WORD error) {
  calls.push_back("select error " + EventName(event) + " " + std::to_string(error));
}

void RecordingSocket::OnAccept() {
  calls.push_back("accept");
  if (onAccept) onAccept();
}

void RecordingSocket::OnClose() {
  calls.push_back("close");
  // The base class must still run, or the socket would only note the close without carrying it
  // out.
  WinSocket::OnClose();
}

void RecordingSocket::OnOpDone(WORD operation) { calls.push_back("done " + OperationName(operation)); }

void RecordingSocket::OnOpTimeout(WORD operation) { calls.push_back("timeout " + OperationName(operation)); }

void RecordingSocket::OnOpError(WORD operation, WORD error) {
  calls.push_back("error " + OperationName(operation) + " " + std::to_string(error));
}

void RecordingSocket::OnSendProgress(int bytes) { progress.push_back(bytes); }

bool RecordingSocket::Saw(const std::string& call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

bool RecordingSocket::AwaitCall(const std::string& call, int limitMs) const {
  return PumpMessagesUntil([&] { return Saw(call); }, limitMs);
}

int CollectingReceiver::OnData(const char* bytes, int count) {
  const std::size_t before = received.size();
  received.append(bytes, static_cast<std::size_t>(count));
  std::size_t end = received.find(terminator_);
  if (end == std::string::npos) return 1;
  received.resize(end + terminator_.size());
  takenAtEnd_ = static_cast<int>(received.size() - before);
  return 0;
}

void PollSession(WinSockSession& session) {
  auto* window = dynamic_cast<WinSockSessionX*>(TWindow::GetWindowPtr(session.WindowHandle()));
  window->OnTimer(GetTickCount());
}
