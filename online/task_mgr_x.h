// One connection slot of the task manager: a queue of tasks, one socket to one server, and a
// state machine of 46 states that drives the client dialogues. Nothing blocks: every step is
// started (a lookup, a connect, a send, the read of one reply line or of a multi-line reply), its
// completion, failure or time-out comes back as a socket event, becomes one of four inputs and
// moves the machine one step. A one-second tick handles idle disconnection, keep-alive and
// connection retries. A connection never deletes itself: it posts a drop message.
//
// The dialogues of the task kinds plug in through RegisterTaskStarter (the first step of a task
// of a kind, run from Idle) and RegisterStateHandler (what a state does with each input).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/win_timer.h"
#include "online/task.h"
#include "online/task_clock.h"
#include "online/task_stream.h"
#include "online/win_socket.h"

class TaskMgr;
struct ServiceDesc;

class TaskMgrX : public WinTimer {
 public:
  enum class State : WORD {
    Disconnected, GettingHostName, Connecting, RetryConnect, WaitingForSession, WaitingForGreeting,
    WaitingForModeReaderAck, WaitingForAuthUserAck, WaitingForAuthPasswordAck, Idle, SendingCmd,
    WaitingForBye, WaitingForNewGroups, ReceivingNewGroups, WaitingForGroup, WaitingForXOver,
    ReceivingXOver, WaitingForGroupForArticle, WaitingForArticle, ReceivingArticle, SavingBodyAsFile,
    SendingAliveCmd, WaitingForAlive, ReceivingAliveData, WaitingForPostStart, SendingMsg,
    WaitingForPostAck, GettingLocalName, WaitingForSMTPHeloAck, WaitingForRcptToAck, WaitingForDataAck,
    SendingMailBody, WaitingForMailBodyAck, WaitingForPopGreeting, WaitingForPopUserAck,
    WaitingForPopPassAck, WaitingForPopStatAck, WaitingForPopListAck, ReceivingPopList,
    WaitingForPopUidlAck, ReceivingPopUidl, WaitingForPopRetrAck, ReceivingPopMsg, WaitingForPopTopAck,
    ReceivingPopTop, WaitingForPopDeleAck
  };
  static constexpr int kStateCount = 46;
  // OPDONE: an operation other than a reply line finished. OPERROR: an operation failed or timed
  // out (reason and error code set). RESPONSE: a reply line that is not an error. RESPONSE_ERROR:
  // a reply line that is one (reason set).
  enum Input : WORD { OPDONE, OPERROR, RESPONSE, RESPONSE_ERROR };
  // Error codes beside WinSock's.
  static constexpr WORD kFailureText = 20000;
  static constexpr WORD kTimedOut = 20001;

  using StateHandler = void (*)(TaskMgrX& connection, Input input);
  // The first step of a task, run from Idle (or from Disconnected for a task that needs no
  // connection).
  using TaskStarter = void (*)(TaskMgrX& connection);
  // Idle work of a state, called from the application's idle processing.
  using IdleHandler = void (*)(TaskMgrX& connection);
  // Called from static initializers; each answers the handler it replaces (null when none).
  static StateHandler RegisterStateHandler(State state, StateHandler handler);
  static TaskStarter RegisterTaskStarter(WORD kind, TaskStarter starter);
  static IdleHandler RegisterIdleHandler(State state, IdleHandler handler);
  static const char* StateName(State state);

  // The socket of a connection: its events come to the state machine.
  class MySocket : public WinSocket {
   public:
    MySocket(WinSockSession& session, TaskMgrX& owner) : WinSocket(session), owner_(owner) {}
    void OnFailure(WORD operation, const std::string& text) override;
    void OnSelectError(WORD event, WORD error) override;
    void OnRead() override;
    void OnWrite() override;
    void OnClose() override;
    void OnOpDone(WORD operation) override;
    void OnOpTimeout(WORD operation) override;
    void OnOpError(WORD operation, WORD error) override;
    void OnSendProgress(int bytes) override;

   private:
    TaskMgrX& owner_;
  };

  // In Disconnected. service is null for the slot that never connects.
  TaskMgrX(TaskMgr& owner, int slot, const ServiceDesc* service, int hostSetting, int idleDisconnectSetting,
           int idleTimeoutSetting);
  // Deletes the tasks (without aborting them) and the socket, and tells the task manager that
  // the slot no longer needs WinSock.
  ~TaskMgrX() override;

  // Queues the task and posts the start-next-task message.
  void QueueTask(std::unique_ptr<Task> task);
  // Takes the next task and starts it when the connection can; connects when it must; asks for
  // its own deletion when it is disconnected and has nothing to do.
  void StartNextTask();
  // With a current task the queue length + 1; without, 0 when Idle, else -1.
  int TaskCount() const;
  bool LacksPriorityTask() const;
  bool HasQueuedTasks() const { return !queue_.empty(); }
  // The current task or a queued one holds the article list.
  bool HoldsArticleList(const DocId& list) const;

  void Connect();
  // An idle open connection says "QUIT" (with the stop-only flag it stays open); in any other
  // state the connection is closed at once and its tasks are dropped.
  void Disconnect(bool stopOnly);
  // Disconnected, socket closed, drop message posted.
  void Close();
  void CloseSocket();
  void DeleteSocket();
  // Whether the socket may go now: nothing of the connection is under way on it.
  bool IsSocketIdle() const { return state_ == State::Disconnected || state_ == State::RetryConnect; }

  // The steps of the dialogues.
  // Sends the line and enters nextState once it is out; a failure to send goes to Disconnected
  // with the fatal flag, else to Idle.
  void SendCommand(const std::string& text, State nextState, bool fatal);
  // Sends the lines at once and enters nextState once they are out. With replies to earlier
  // commands still to come, what has arrived of them stays to be read.
  void SendCommands(const std::vector<std::string>& lines, State nextState, bool repliesPending);
  void SendLine(const std::string& text);
  // Waits for a reply line with the time limit of Timing/ResponseTimeout, PostResponseTimeout or
  // the given setting.
  void ArmResponseTimer();
  void ArmPostResponseTimer();
  void ArmReplyTimer(int timeoutSetting);
  // Reads a multi-line reply into the stream (reset first) with the ResponseTimeout limit.
  void ReadReplyStream(TaskStream& stream);
  void Dispatch(Input input);
  // The reply code lies in low..high, else the reply is the reason of a failure to Idle.
  bool CheckReplyRange(WORD low, WORD high);
  // code .. code + 9: 210 accepts 210 to 219.
  bool CheckReply(WORD code) { return CheckReplyRange(code, code + 9); }
  // Aborts the current task, closes the socket and posts the error (status text as "When:",
  // reason as "Reason:"); to Disconnected the connection is dropped with its queue.
  void Fail(State newState);
  void FailToIdle() { Fail(State::Idle); }
  void FailToDisconnected() { Fail(State::Disconnected); }
  // As Fail with the text as reason, to Disconnected when no session with the server exists yet.
  void ReportError(const std::string& text);
  // Another attempt when allowed and attempts are left (after the pause), else a failure to
  // Disconnected.
  void RetryConnect(bool allowed);
  void DeleteCurrentTask();
  void AbortCurrentTask();
  // The current task gives up its failed item and goes on with the next.
  bool SkipFailedItem();
  void FinishAndDisconnect();
  // The session is open: Idle, "Connected." and the next task.
  void LoggedIn();
  // True while there is idle work (a body stored locally being decoded).
  bool IdleStep();
  // The tick: idle disconnect, keep-alive, reconnection after a pause or once WinSock is loaded.
  void OnTimer(DWORD now) override;

  // The status line and the log, under this connection's slot.
  void SetStatus(const std::string& text, int percent, bool remove, bool noLog);
  void SetStatusMsg(int messageId, int percent, bool remove, bool noLog);
  void ClearStatus();
  void Log(const std::string& text);
  void LogLinesReceived(DWORD count);

  TaskMgr& Owner() const { return owner_; }
  int Slot() const { return slot_; }
  State GetState() const { return state_; }
  void SetState(State state) { state_ = state; }
  Task* CurrentTask() const { return current_.get(); }
  MySocket* Socket() const { return socket_.get(); }
  // The code of the reply to the command last sent; 0 until one arrived, so that a failure or
  // time-out is never taken for a reply.
  WORD ReplyCode() const { return replyCode_; }
  const std::string& ReplyLine() const;
  WORD ErrorCode() const { return errorCode_; }
  WORD LastOperation() const { return lastOperation_; }
  const std::string& Reason() const { return reason_; }
  void SetReason(const std::string& reason) { reason_ = reason; }
  const std::string& StatusText() const { return statusText_; }
  int StatusPercent() const { return statusPercent_; }
  bool XHdrOnly() const { return xhdrOnly_; }
  void SetXHdrOnly(bool on) { xhdrOnly_ = on; }
  // The server refused "LISTGROUP" with a range: its article numbers come by "XHDR".
  bool ListGroupRefused() const { return listGroupRefused_; }
  void SetListGroupRefused(bool on) { listGroupRefused_ = on; }
  // The reply line is the reason of a failure to Idle.
  void FailOnReply();
  bool Greeted() const { return greeted_; }
  void SetGreeted(bool on) { greeted_ = on; }
  // The password of the current login, which the POP3 login fills from TaskMgr::PopPassword.
  std::string& Password() { return password_; }

 private:
  static StateHandler HandlerFor(State state);
  static TaskStarter StarterFor(WORD kind);
  static IdleHandler IdleHandlerFor(State state);

  // The connection's own states: connecting, sending a command, saying goodbye, and the NNTP
  // session (greeting, MODE READER, login, keep-alive).
  static void RegisterOwnStates();
  static void InGettingHostName(TaskMgrX& c, Input input);
  static void InConnecting(TaskMgrX& c, Input input);
  static void InSendingCmd(TaskMgrX& c, Input input);
  static void InWaitingForBye(TaskMgrX& c, Input input);
  static void InWaitingForGreeting(TaskMgrX& c, Input input);
  static void InWaitingForModeReaderAck(TaskMgrX& c, Input input);
  static void InWaitingForAuthUserAck(TaskMgrX& c, Input input);
  static void InWaitingForAuthPasswordAck(TaskMgrX& c, Input input);
  static void InKeepAlive(TaskMgrX& c, Input input);
  void AuthFailed();
  // A keep-alive exchange that failed: back to Idle without an error, the socket closed so
  // that a late reply is never read as the answer to the next command.
  void KeepAliveFailed();

  void StartConnect();
  // The host has been looked up: connect to it.
  void ConnectAfterLookup();
  std::string AttemptText() const;
  void StartTask();
  void OnOpDone(WORD operation);
  void OnTimeout();
  void OnWinsockError(WORD code);
  void OnFailure(const std::string& text);
  void OnConnectionClosed();
  void ReadReplyLine();
  void Tick();
  void SendLines(const std::string& lines, bool clearInput);

  TaskMgr& owner_;
  int slot_;
  const ServiceDesc* service_;
  int hostSetting_;
  WORD port_ = 0;
  std::deque<std::unique_ptr<Task>> queue_;
  std::unique_ptr<Task> current_;
  State state_ = State::Disconnected;
  State nextState_ = State::Disconnected;
  bool fatal_ = false;
  int idleDisconnectSetting_;
  int idleTimeoutSetting_;
  TaskWatch idleWatch_;
  TaskWatch keepAliveWatch_;
  std::string reason_;
  bool xhdrOnly_ = false;
  bool listGroupRefused_ = false;
  bool greeted_ = false;
  WORD replyCode_ = 0;
  int continuationLines_ = 0;
  std::string errorReplyText_;  // the code and texts of an error reply's lines before its last
  WORD errorCode_ = 0;
  WORD lastOperation_ = WinSocket::IDLE;
  std::string statusText_;
  int statusPercent_ = -1;
  std::string password_;
  std::unique_ptr<MySocket> socket_;
  TaskStream keepAliveStream_{this};
  WORD attempt_ = 0;
  TaskWatch retryWatch_;
  bool connecting_ = false;
};
