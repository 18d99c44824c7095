/*
 * Carries a connection's tasks through their dialogues without waiting inside a call.
 * StartNextTask makes a queued task current and either runs its starter or connects first;
 * LoggedIn comes back to it once the session is open. Socket events pass through MySocket, and
 * Dispatch hands them as inputs to the handler of the current state, which decides the next step.
 * Reply lines are first gathered and classified by ReadReplyLine. Exceptions from starters,
 * handlers and the tick end in ReportError and Fail, which close the socket and post the error, so
 * code after such a call must expect a changed state and perhaps no current task.
 */
#include "online/task_mgr_x.h"

#include <cctype>

#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "online/command_line.h"
#include "online/task_mgr.h"

namespace {

constexpr std::uint32_t kLocNoStarter = MakeLocation(kLocProductApp, 24, 310);
constexpr std::uint32_t kLocNoSocket = MakeLocation(kLocProductApp, 24, 311);
constexpr std::uint32_t kLocNoService = MakeLocation(kLocProductApp, 24, 312);

constexpr int kServerError = 4516;
constexpr int kClosedByServer = 4517;
constexpr int kClosedUnexpectedly = 4518;
constexpr int kTimedOutText = 4519;
constexpr int kWinsockError = 4520;
constexpr int kConnectingTo = 4495;
constexpr int kLookingUp = 4496;
constexpr int kAttemptFailed = 4497;
constexpr int kAttemptOf = 4498;
constexpr int kClosing = 4499;
constexpr int kConnectingAfterLookup = 4507;
constexpr int kConnected = 4509;
constexpr int kReplyTooLong = 4586;
// Lines of one reply before its last ("220-", "550-" or "1xx" ones); real servers send a few dozen.
constexpr int kMaxContinuationLines = 200;

// Indexed by the Input values, so the order must match that enum.
const char* const kInputNames[] = {"OPDONE", "OPERROR", "RESPONSE", "RESPONSE_ERROR"};
// Indexed by the socket's operation number; Dispatch logs an empty name for a number past the end.
const char* const kOperationNames[] = {"IDLE", "GETHOSTBYNAME", "GETHOSTBYADDR", "CONNECT", "SEND", "", "", "TIMER"};

// "+OK" is 99 and "-ERR" 599, so that POP3 replies sort into the ranges of the other protocols.
WORD ReplyCodeOf(const std::string& line) {
  if (line.compare(0, 3, "+OK") == 0) return 99;
  if (line.compare(0, 4, "-ERR") == 0) return 599;
  unsigned long code = 0;
  for (char c : line) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    code = code * 10 + static_cast<unsigned long>(c - '0');
    // Stopping here keeps a long number from wrapping into a valid code: 70000 would become 4464
    // as a WORD. Parsing ends at the first character that is not a digit, so "220-hello" gives 220
    // and "hello" gives 0.
    if (code > 0xFFFF) return 0xFFFF;
  }
  return static_cast<WORD>(code);
}

// The reply inside the error sentence, which ends with a period of its own.
std::string ServerErrorText(std::string reply) {
  while (!reply.empty() && (reply.back() == '.' || reply.back() == ' ')) reply.pop_back();
  return FormatResourceString(kServerError, reply.c_str());
}

// The password commands are logged by their command word only.
std::string LoggedForm(const std::string& line) {
  for (const char* command : {"AUTHINFO PASS", "PASS"}) {
    std::size_t n = std::char_traits<char>::length(command);
    // The command must be the whole line or be followed by a space, so a longer word that merely
    // begins with it is logged in full. The comparison is case-sensitive.
    if (line.compare(0, n, command) == 0 && (line.size() == n || line[n] == ' ')) return command;
  }
  return line;
}

}  // namespace

TaskMgrX::TaskMgrX(TaskMgr& owner, int slot, const ServiceDesc* service, int hostSetting, int idleDisconnectSetting,
                   int idleTimeoutSetting)
    : WinTimer(1000),
      owner_(owner),
      slot_(slot),
      service_(service),
      hostSetting_(hostSetting),
      idleDisconnectSetting_(idleDisconnectSetting),
      idleTimeoutSetting_(idleTimeoutSetting) {}

TaskMgrX::~TaskMgrX() {
  current_.reset();
  queue_.clear();
  socket_.reset();
  // Posted last, when the socket built on the WinSock session is gone.
  owner_.PostWinsockReleased(slot_);
}

void TaskMgrX::QueueTask(std::unique_ptr<Task> task) {
  try {
    queue_.push_back(std::move(task));
    owner_.PostStartTask(slot_);
  } catch (...) {
    ReportError(CurrentExceptionText());
  }
}

void TaskMgrX::StartNextTask() {
  // A task that is already current stays so. After a login, or after Fail has skipped an item,
  // this same task is started again rather than the next in the queue.
  if (!current_ && !queue_.empty()) {
    current_ = std::move(queue_.front());
    queue_.pop_front();
  }
  // Also without a task: a connection whose server is gone is no longer online.
  if (state_ == State::Idle && (!socket_ || !socket_->IsOpen())) state_ = State::Disconnected;
  if (!current_) {
    if (state_ == State::Disconnected) Close();
    return;
  }
  // In any other state a step is under way and nothing happens here; the task waits for a later
  // call, such as the one from LoggedIn.
  if (state_ == State::Idle || (state_ == State::Disconnected && !current_->NeedsConnection())) {
    StartTask();
  } else if (state_ == State::Disconnected) {
    Connect();
  }
}

void TaskMgrX::StartTask() {
  try {
    TaskStarter starter = StarterFor(current_->GetKind());
    // A kind without a registered starter takes the same path as an error thrown by a starter.
    if (!starter) throw XError(kLocNoStarter, kInternalErrorId);
    starter(*this);
  } catch (...) {
    ReportError(CurrentExceptionText());
  }
}

int TaskMgrX::TaskCount() const {
  if (current_) return static_cast<int>(queue_.size()) + 1;
  return state_ == State::Idle ? 0 : -1;
}

// True only for a busy connection with no priority retrieve task, current or queued. One without a
// current task answers false, even if it is free.
bool TaskMgrX::LacksPriorityTask() const {
  if (!current_ || current_->IsPriorityRetrieveTask()) return false;
  for (const auto& task : queue_)
    if (task->IsPriorityRetrieveTask()) return false;
  return true;
}

bool TaskMgrX::HoldsArticleList(const DocId& list) const {
  if (current_ && current_->HoldsArticleList(list)) return true;
  for (const auto& task : queue_)
    if (task->HoldsArticleList(list)) return true;
  return false;
}

void TaskMgrX::Connect() {
  // The flag keeps a nested call from starting a second attempt while StartConnect runs with the
  // state still Disconnected. Only this method sets the attempt count to 0; retries call
  // StartConnect directly and keep it.
  if (state_ != State::Disconnected || connecting_) return;
  connecting_ = true;
  attempt_ = 0;
  StartConnect();
  connecting_ = false;
}

void TaskMgrX::StartConnect() {
  try {
    if (!service_) throw XError(kLocNoService, kInternalErrorId);
    WinSockSession* session = owner_.LoadWinsock(slot_);
    if (!session) {
      // Without a session yet, Tick calls StartConnect again each time it runs, and this does not
      // count as an attempt.
      state_ = State::WaitingForSession;
      return;
    }
    port_ = owner_.ServicePort(*service_);
    if (!socket_) socket_ = std::make_unique<MySocket>(*session, *this);
    // The socket object is reused between attempts, so the old connection must be closed before
    // Create. This also clears the greeted flag for the new session.
    CloseSocket();
    continuationLines_ = 0;
    errorReplyText_.clear();
    std::string host = GetStringParam(hostSetting_);
    socket_->Create(WinSocket::kTcp);
    std::string attempt = AttemptText();
    DWORD address = 0;
    // A host written as a dotted address skips the lookup and goes straight to Connecting.
    if (ParseDottedAddress(host.c_str(), address)) {
      SetStatus(FormatResourceString(kConnectingTo, host.c_str(), attempt.c_str()), -1, false, false);
      state_ = State::Connecting;
      socket_->Connect(address, port_, TaskMgr::TimeoutMs(Setting::TimingConnectTimeout));
    } else {
      SetStatus(FormatResourceString(kLookingUp, host.c_str(), attempt.c_str()), -1, false, false);
      state_ = State::GettingHostName;
      socket_->LookupHost(host, TaskMgr::TimeoutMs(Setting::TimingGetHostByNameTimeout),
                          GetIntParam(Setting::OnlineRetryGetHostName) != 0);
    }
  } catch (...) {
    // ReportError picks its target from the state, so this makes the failure end in Disconnected.
    state_ = State::Disconnected;
    ReportError(CurrentExceptionText());
  }
}

std::string TaskMgrX::AttemptText() const {
  int attempts = GetIntParam(Setting::OnlineRetryConnectAttempts);
  if (attempts <= 0) return {};
  // The setting counts the retries after the first attempt: with 3, the first attempt shows the
  // numbers 1 and 4. With no retries the text is empty.
  return FormatResourceString(kAttemptOf, static_cast<unsigned>(attempt_ + 1), static_cast<unsigned>(attempts + 1));
}

void TaskMgrX::ConnectAfterLookup() {
  SetStatus(FormatResourceString(kConnectingAfterLookup, AttemptText().c_str()), -1, false, false);
  state_ = State::Connecting;
  socket_->Connect(socket_->HostFromLookup().address, port_, TaskMgr::TimeoutMs(Setting::TimingConnectTimeout));
}

void TaskMgrX::RetryConnect(bool allowed) {
  int attempts = GetIntParam(Setting::OnlineRetryConnectAttempts);
  // With a setting of 2, retries start at counts 0 and 1 and the third failure is final.
  if (!allowed || attempt_ >= attempts) {
    FailToDisconnected();
    return;
  }
  ++attempt_;
  CloseSocket();
  if (GetIntParam(Setting::OnlineRetryConnectPause) == 0) {
    StartConnect();
    return;
  }
  SetStatus(FormatResourceString(kAttemptFailed, static_cast<unsigned>(attempt_), static_cast<unsigned>(attempts + 1)),
            -1, false, true);
  // IsSocketIdle answers true during the pause, so WinSock need not be held for this slot;
  // StartConnect asks for the session again.
  if (GetIntParam(Setting::OnlineRetryConnectCloseWinsock) != 0) owner_.PostWinsockReleased(slot_);
  state_ = State::RetryConnect;
  retryWatch_.Restart();
}

void TaskMgrX::Disconnect(bool stopOnly) {
  greeted_ = false;
  if (state_ == State::Idle && socket_ && socket_->IsOpen()) {
    if (stopOnly) return;
    std::string text = ResourceString(kClosing);
    if (slot_ == TaskMgr::kPopSlot)
      Log(text);
    else
      SetStatus(text, -1, true, false);
    // The fatal flag sends a failure of this last command to Disconnected. The queue is kept here,
    // unlike on the path below.
    SendCommand("QUIT", State::WaitingForBye, true);
    return;
  }
  state_ = State::Disconnected;
  queue_.clear();
  CloseSocket();
  AbortCurrentTask();
  SetStatus({}, -1, true, true);
  Close();
}

void TaskMgrX::Close() {
  state_ = State::Disconnected;
  CloseSocket();
  owner_.PostDropConnection(slot_);
}

// A failing close is logged: the connection is given up either way.
void TaskMgrX::CloseSocket() {
  greeted_ = false;
  if (!socket_) return;
  try {
    socket_->Close();
  } catch (...) {
    Log(CurrentExceptionText());
  }
}

void TaskMgrX::DeleteSocket() { socket_.reset(); }

void TaskMgrX::SendCommand(const std::string& text, State nextState, bool fatal) {
  // State and target are set before sending, because the end of the send comes back as an input to
  // SendingCmd. An exception from SendLine passes to the caller.
  state_ = State::SendingCmd;
  nextState_ = nextState;
  fatal_ = fatal;
  SendLine(text);
}

void TaskMgrX::SendCommands(const std::vector<std::string>& lines, State nextState, bool repliesPending) {
  state_ = State::SendingCmd;
  nextState_ = nextState;
  fatal_ = false;
  std::string text;
  for (const std::string& line : lines) {
    // Every line is checked before any is sent, so a bad one stops the whole batch. The lines go
    // out as one send, and its single completion stands for all of them.
    CheckCommandLine(line);
    if (TaskMgr::IsVerboseLog()) Log("   <" + LoggedForm(line));
    text += line + "\r\n";
  }
  SendLines(text, !repliesPending);
}

// Without replies still to come, whatever the server sent before this command is not its answer.
void TaskMgrX::SendLine(const std::string& text) {
  CheckCommandLine(text);
  if (TaskMgr::IsVerboseLog()) Log("   <" + LoggedForm(text));
  SendLines(text + "\r\n", true);
}

void TaskMgrX::SendLines(const std::string& lines, bool clearInput) {
  if (!socket_) throw XError(kLocNoSocket, kInternalErrorId);
  replyCode_ = 0;
  // Remains of a reply that was cut short would otherwise count toward the next one and appear in
  // its error text.
  continuationLines_ = 0;
  errorReplyText_.clear();
  socket_->SendBytes(lines.data(), static_cast<int>(lines.size()), TaskMgr::TimeoutMs(Setting::TimingSendTimeout),
                     clearInput);
}

void TaskMgrX::ArmResponseTimer() { ArmReplyTimer(Setting::TimingResponseTimeout); }

void TaskMgrX::ArmPostResponseTimer() { ArmReplyTimer(Setting::TimingPostResponseTimeout); }

void TaskMgrX::ArmReplyTimer(int timeoutSetting) {
  if (!socket_) throw XError(kLocNoSocket, kInternalErrorId);
  // This starts the read as well as its time limit; without it no reply line reaches
  // ReadReplyLine.
  socket_->ReadLine(false, TaskMgr::TimeoutMs(timeoutSetting));
}

void TaskMgrX::ReadReplyStream(TaskStream& stream) {
  if (!socket_) throw XError(kLocNoSocket, kInternalErrorId);
  stream.Reset();
  // The read goes on after this returns, so the stream must live until the operation ends.
  socket_->ReadStream(&stream, false, TaskMgr::TimeoutMs(Setting::TimingResponseTimeout));
}

void TaskMgrX::Dispatch(Input input) {
  State before = state_;
  bool verbose = TaskMgr::IsVerboseLog();
  if (verbose) {
    std::string detail;
    if (input == OPDONE)
      detail = lastOperation_ < std::size(kOperationNames) ? kOperationNames[lastOperation_] : "";
    else if (input == RESPONSE)
      detail = FormatString("%u", static_cast<unsigned>(replyCode_));
    else
      detail = reason_;
    Log(FormatString("State:%s Input:%s %.400s", StateName(state_), kInputNames[input], detail.c_str()));
  }
  try {
    // An input for a state without a handler is dropped. The handler must not delete the
    // connection, since its state is read again below.
    if (StateHandler handler = HandlerFor(state_)) handler(*this, input);
  } catch (...) {
    ReportError(CurrentExceptionText());
  }
  if (verbose) Log(FormatString("NewState:%s", StateName(state_)));
  if (before != State::Idle && state_ == State::Idle) {
    // Both clocks restart on entering Idle, not on inputs that leave the state Idle.
    keepAliveWatch_.Restart();
    // The keep-alive exchange is not activity.
    if (before != State::SendingAliveCmd && before != State::WaitingForAlive && before != State::ReceivingAliveData) idleWatch_.Restart();
  }
}

// On false the failure has already been carried out, so the caller must return without another
// step.
bool TaskMgrX::CheckReplyRange(WORD low, WORD high) {
  if (replyCode_ >= low && replyCode_ <= high) return true;
  FailOnReply();
  return false;
}

void TaskMgrX::FailOnReply() {
  reason_ = ServerErrorText(ReplyLine());
  FailToIdle();
}

void TaskMgrX::Fail(State newState) {
  state_ = newState;
  // The server may not take commands ahead of its replies: from now on they go one at a time.
  if (current_ && current_->HasRepliesPending()) owner_.RefusePipelining();
  // Only a failure to Idle may keep the task; for Disconnected it is aborted without being asked.
  const bool goesOn = newState == State::Idle && SkipFailedItem();
  if (!goesOn) AbortCurrentTask();
  // The socket is closed even when the state is Idle, so that a late reply cannot answer the next
  // command. StartNextTask then finds it closed, turns Idle into Disconnected and connects again
  // for the next work.
  CloseSocket();
  // The task goes on while the report is shown; the reply under way is lost with the socket.
  if (goesOn) owner_.PostStartTask(slot_);
  owner_.PostTaskError(slot_, newState == State::Disconnected, statusText_, reason_);
}

bool TaskMgrX::SkipFailedItem() {
  if (!current_) return false;
  try {
    return current_->SkipFailedItem();
  } catch (...) {
    Log(CurrentExceptionText());
    // A task that throws while skipping counts as unable to go on, and Fail aborts it.
    return false;
  }
}

// The test below relies on the order of the State enum: everything up to WaitingForGreeting counts
// as before the session, while the POP greeting stands later in the enum and is named separately.
// New states must be placed with this in mind.
void TaskMgrX::ReportError(const std::string& text) {
  reason_ = text;
  // Before the greeting there is no session with the server to go back to.
  Fail(state_ <= State::WaitingForGreeting || state_ == State::WaitingForPopGreeting ? State::Disconnected : State::Idle);
}

void TaskMgrX::DeleteCurrentTask() { current_.reset(); }

void TaskMgrX::AbortCurrentTask() {
  if (current_) {
    try {
      current_->Abort();
    } catch (...) {
      Log(CurrentExceptionText());
    }
  }
  // The task is deleted even if its Abort throws.
  DeleteCurrentTask();
}

void TaskMgrX::FinishAndDisconnect() {
  DeleteCurrentTask();
  // Disconnect says "QUIT" only from Idle; from another state it would close at once and drop the
  // queued tasks.
  state_ = State::Idle;
  Disconnect(false);
}

void TaskMgrX::LoggedIn() {
  state_ = State::Idle;
  SetStatusMsg(kConnected, -1, true, false);
  // Starts the task that made the connection necessary, which is still current.
  StartNextTask();
}

bool TaskMgrX::IdleStep() {
  IdleHandler work = IdleHandlerFor(state_);
  if (!work) return false;
  try {
    work(*this);
  } catch (...) {
    ReportError(CurrentExceptionText());
  }
  // True even after an error; the next call judges by the state that the error left.
  return true;
}

void TaskMgrX::OnTimer(DWORD) {
  try {
    Tick();
  } catch (...) {
    ReportError(CurrentExceptionText());
  }
}

void TaskMgrX::Tick() {
  switch (state_) {
    case State::Idle:
      // Tasks wait in Idle only while a shown error holds them until the user answers; the time
      // the answer takes is not idleness, and disconnecting would drop them.
      if (queue_.empty() && GetIntParam(idleDisconnectSetting_) != 0 &&
          idleWatch_.Elapsed() >= TaskMgr::TimeoutMs(idleTimeoutSetting_)) {
        Disconnect(false);
        return;
      }
      if (slot_ == TaskMgr::kNewsSlot && GetIntParam(Setting::OnlineSendKeepAliveMsgs) != 0 && socket_ &&
          socket_->IsOpen() && keepAliveWatch_.Elapsed() >= TaskMgr::TimeoutMs(Setting::OnlineKeepAlivePeriod)) {
        // Restarted before sending, so the next tick does not send a second one. The exchange has
        // states of its own, by which Dispatch can tell it from a task's commands.
        keepAliveWatch_.Restart();
        state_ = State::SendingAliveCmd;
        SendLine("HELP");
      }
      return;
    case State::RetryConnect:
      if (retryWatch_.Elapsed() >= TaskMgr::TimeoutMs(Setting::OnlineRetryConnectPause)) StartConnect();
      return;
    case State::WaitingForSession:
      StartConnect();
      return;
    case State::Disconnected:
    case State::SendingAliveCmd:
    case State::WaitingForAlive:
    case State::ReceivingAliveData:
      // The idle clock runs on through a keep-alive exchange, so such messages do not put off the
      // idle disconnection.
      return;
    default:
      // Each tick in a working state restarts the idle clock, so a long transfer is never counted
      // as idle time.
      idleWatch_.Restart();
  }
}

void TaskMgrX::OnOpDone(WORD operation) {
  lastOperation_ = operation;
  // Only a finished reply line needs sorting into RESPONSE or RESPONSE_ERROR; other operations,
  // the stream read included, arrive as OPDONE.
  if (operation == WinSocket::READLINE)
    ReadReplyLine();
  else
    Dispatch(OPDONE);
}

void TaskMgrX::OnTimeout() {
  reason_ = ResourceString(kTimedOutText);
  errorCode_ = kTimedOut;
  Dispatch(OPERROR);
}

void TaskMgrX::OnWinsockError(WORD code) {
  reason_ = FormatResourceString(kWinsockError, WinSockSession::ErrorText(code).c_str());
  errorCode_ = code;
  Dispatch(OPERROR);
}

void TaskMgrX::OnFailure(const std::string& text) {
  reason_ = text;
  errorCode_ = kFailureText;
  Dispatch(OPERROR);
}

void TaskMgrX::OnConnectionClosed() {
  // A close is an error only in the middle of an exchange. While idle, or after "QUIT", the server
  // may close, and that is just logged.
  if (state_ != State::Disconnected && state_ != State::Idle && state_ != State::WaitingForBye) {
    reason_ = ResourceString(kClosedUnexpectedly);
    FailToDisconnected();
    return;
  }
  AbortCurrentTask();
  greeted_ = false;
  state_ = State::Disconnected;
  Log(ResourceString(kClosedByServer));
  ClearStatus();
  // Tasks queued meanwhile reconnect instead of going with the connection object.
  if (queue_.empty()) {
    Close();
  } else {
    CloseSocket();
    owner_.PostStartTask(slot_);
  }
}

const std::string& TaskMgrX::ReplyLine() const {
  static const std::string none;
  // Without a socket the answer refers to a static empty string, so the reference is valid either
  // way.
  return socket_ ? socket_->LastLine() : none;
}

void TaskMgrX::ReadReplyLine() {
  std::string line = socket_->LastLine();
  if (TaskMgr::IsVerboseLog()) Log(line.size() > 200 ? std::string("   >LINE TOO LONG") : "   >" + line);
  replyCode_ = ReplyCodeOf(line);
  // Lines with codes 100 to 199 are skipped while waiting for the real answer, except 100 during
  // the keep-alive, where it is the answer to "HELP".
  bool informational = replyCode_ >= 100 && replyCode_ <= 199 && !(replyCode_ == 100 && state_ == State::WaitingForAlive);
  const bool dashed = line.size() > 3 && line[3] == '-';
  const bool refusal = replyCode_ >= 400 && replyCode_ <= 599;
  // A dash after other codes does not continue a reply: such a line is taken as its last.
  const bool continued = dashed && (replyCode_ == 220 || replyCode_ == 250 || refusal);
  if (continued && refusal) {
    // An error the server explains over several lines ("550-first", "550 last") is shown with all its lines.
    if (errorReplyText_.empty()) errorReplyText_ = line.substr(0, 3);
    // "550-first" and "550-second" build "550 first second"; the last line, "550 last", then
    // completes it to "550 first second last".
    errorReplyText_ += ' ' + line.substr(4);
  }
  if (informational || continued) {
    // The time limit restarts with every byte, so only a count ends a reply that never does.
    if (++continuationLines_ > kMaxContinuationLines) {
      OnFailure(ResourceString(kReplyTooLong));
      return;
    }
    // Nothing is dispatched yet, so the state stays as it is until the last line comes.
    socket_->ReadLine(false, 0);
    return;
  }
  continuationLines_ = 0;
  std::string reply = std::move(errorReplyText_);
  errorReplyText_.clear();
  // A line without a leading number has code 0 and counts as an error too. "+OK" with 99 passes as
  // a normal response, and "-ERR" with 599 does not.
  if (replyCode_ == 0 || refusal) {
    reason_ = ServerErrorText(reply.empty() ? line : reply + (line.size() > 4 ? ' ' + line.substr(4) : std::string()));
    Dispatch(RESPONSE_ERROR);
    return;
  }
  Dispatch(RESPONSE);
}

void TaskMgrX::SetStatus(const std::string& text, int percent, bool remove, bool noLog) {
  // Kept here as well, because the task manager reads them back when this slot regains the status
  // line, and Fail reports the text with the error.
  statusText_ = text;
  statusPercent_ = percent;
  owner_.SetStatus(slot_, text, percent, remove, noLog);
}

void TaskMgrX::SetStatusMsg(int messageId, int percent, bool remove, bool noLog) {
  SetStatus(ResourceString(static_cast<unsigned>(messageId)), percent, remove, noLog);
}

void TaskMgrX::ClearStatus() {
  if (slot_ != TaskMgr::kPopSlot) SetStatus({}, -1, true, false);
}

void TaskMgrX::Log(const std::string& text) { owner_.LogLine(slot_, text); }

void TaskMgrX::LogLinesReceived(DWORD count) { owner_.LogLinesReceived(slot_, count); }

void TaskMgrX::MySocket::OnFailure(WORD, const std::string& text) { owner_.OnFailure(text); }

// The operation has failed with the event; it must not time out later as well.
void TaskMgrX::MySocket::OnSelectError(WORD, WORD error) {
  CancelOp();
  owner_.OnWinsockError(error);
}

// A failing receive or send throws; it fails the step instead of leaving the event handler.
void TaskMgrX::MySocket::OnRead() {
  try {
    WinSocket::OnRead();
  } catch (...) {
    CancelOp();
    owner_.OnFailure(CurrentExceptionText());
  }
}

void TaskMgrX::MySocket::OnWrite() {
  try {
    WinSocket::OnWrite();
  } catch (...) {
    CancelOp();
    owner_.OnFailure(CurrentExceptionText());
  }
}

void TaskMgrX::MySocket::OnClose() {
  // The base handler still runs on this socket afterwards, so the owner may close it here but must
  // not delete it.
  owner_.OnConnectionClosed();
  WinSocket::OnClose();
}

void TaskMgrX::MySocket::OnOpDone(WORD operation) { owner_.OnOpDone(operation); }

void TaskMgrX::MySocket::OnOpTimeout(WORD) { owner_.OnTimeout(); }

void TaskMgrX::MySocket::OnOpError(WORD, WORD error) { owner_.OnWinsockError(error); }

void TaskMgrX::MySocket::OnSendProgress(int bytes) {
  // Bytes sent without a current task, as with "QUIT" after the work is done, are not reported.
  if (Task* task = owner_.CurrentTask()) task->OnSendProgress(bytes);
}
