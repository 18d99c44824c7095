// The state table of the connections: names for the trace, the registry through which the
// dialogues plug in their states and task starters, and the states of connecting and closing.
#include <array>
#include <map>

#include "foundation/setting_ids.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"
#include "platform/win/winsock/winsock_codes.h"

namespace {

// Indexed by the numeric value of State, so the names must stand in the order of the enumeration.
// A name too many fails to compile, but one too few leaves a null pointer at the end of the table,
// and a swapped pair puts the wrong state into the trace.
const char* const kStateNames[TaskMgrX::kStateCount] = {
    "Disconnected", "GettingHostName", "Connecting", "RetryConnect", "WaitingForSession", "WaitingForGreeting",
    "WaitingForModeReaderAck", "WaitingForAuthUserAck", "WaitingForAuthPasswordAck", "Idle", "SendingCmd",
    "WaitingForBye", "WaitingForNewGroups", "ReceivingNewGroups", "WaitingForGroup", "WaitingForXOver",
    "ReceivingXOver", "WaitingForGroupForArticle", "WaitingForArticle", "ReceivingArticle", "SavingBodyAsFile",
    "SendingAliveCmd", "WaitingForAlive", "ReceivingAliveData", "WaitingForPostStart", "SendingMsg",
    "WaitingForPostAck", "GettingLocalName", "WaitingForSMTPHeloAck", "WaitingForRcptToAck", "WaitingForDataAck",
    "SendingMailBody", "WaitingForMailBodyAck", "WaitingForPopGreeting", "WaitingForPopUserAck",
    "WaitingForPopPassAck", "WaitingForPopStatAck", "WaitingForPopListAck", "ReceivingPopList",
    "WaitingForPopUidlAck", "ReceivingPopUidl", "WaitingForPopRetrAck", "ReceivingPopMsg", "WaitingForPopTopAck",
    "ReceivingPopTop", "WaitingForPopDeleAck"};

// All slots start out null, and the lookups pass that null on for a state nobody has registered.
struct Registry {
  std::array<TaskMgrX::StateHandler, TaskMgrX::kStateCount> handlers{};
  std::array<TaskMgrX::IdleHandler, TaskMgrX::kStateCount> idle{};
  std::map<WORD, TaskMgrX::TaskStarter> starters;
  bool ownStates = false;
};

// Built on the first call, so a registration made while static objects of other files are still
// being constructed finds it ready.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::size_t Index(TaskMgrX::State state) { return static_cast<std::size_t>(state); }

// Hands back what the slot held, so that whoever takes over a state can pass input on to the
// previous handler or restore it later.
template <typename Handler>
Handler Replace(Handler& slot, Handler handler) {
  Handler previous = slot;
  slot = handler;
  return previous;
}

// Connects that were refused or got no answer may be tried again.
bool RetryAllowed(WORD error) {
  return error == WSAECONNREFUSED || error == WSAETIMEDOUT || error == TaskMgrX::kTimedOut;
}

}  // namespace

const char* TaskMgrX::StateName(State state) { return kStateNames[Index(state)]; }

// The connection's own states go in before anybody else's, whoever asks first.
void TaskMgrX::RegisterOwnStates() {
  Registry& r = TheRegistry();
  // HandlerFor comes through here on every lookup. Without the flag, a handler plugged in for
  // WaitingForBye would be overwritten by InWaitingForBye at the next lookup.
  if (r.ownStates) return;
  r.ownStates = true;
  r.handlers[Index(State::GettingHostName)] = InGettingHostName;
  r.handlers[Index(State::Connecting)] = InConnecting;
  r.handlers[Index(State::SendingCmd)] = InSendingCmd;
  r.handlers[Index(State::WaitingForBye)] = InWaitingForBye;
  r.handlers[Index(State::WaitingForGreeting)] = InWaitingForGreeting;
  r.handlers[Index(State::WaitingForModeReaderAck)] = InWaitingForModeReaderAck;
  r.handlers[Index(State::WaitingForAuthUserAck)] = InWaitingForAuthUserAck;
  r.handlers[Index(State::WaitingForAuthPasswordAck)] = InWaitingForAuthPasswordAck;
  r.handlers[Index(State::SendingAliveCmd)] = InKeepAlive;
  r.handlers[Index(State::WaitingForAlive)] = InKeepAlive;
  r.handlers[Index(State::ReceivingAliveData)] = InKeepAlive;
}

// The own states go in first, so the handler returned is the connection's own where it has one and
// nobody replaced it yet. A state outside the table makes at() throw std::out_of_range.
TaskMgrX::StateHandler TaskMgrX::RegisterStateHandler(State state, StateHandler handler) {
  RegisterOwnStates();
  return Replace(TheRegistry().handlers.at(Index(state)), handler);
}

TaskMgrX::TaskStarter TaskMgrX::RegisterTaskStarter(WORD kind, TaskStarter starter) {
  return Replace(TheRegistry().starters[kind], starter);
}

TaskMgrX::IdleHandler TaskMgrX::RegisterIdleHandler(State state, IdleHandler handler) {
  return Replace(TheRegistry().idle.at(Index(state)), handler);
}

// Null for a state without a handler. Unlike the registration, the lookup does no range check, so
// the state must be one of the table's.
TaskMgrX::StateHandler TaskMgrX::HandlerFor(State state) {
  RegisterOwnStates();
  return TheRegistry().handlers[Index(state)];
}

// Looking up with find() keeps a query for an unknown kind from adding an empty entry, as
// operator[] would.
TaskMgrX::TaskStarter TaskMgrX::StarterFor(WORD kind) {
  auto& starters = TheRegistry().starters;
  auto found = starters.find(kind);
  return found == starters.end() ? nullptr : found->second;
}

TaskMgrX::IdleHandler TaskMgrX::IdleHandlerFor(State state) {
  return TheRegistry().idle[Index(state)];
}

void TaskMgrX::InGettingHostName(TaskMgrX& c, Input input) {
  if (input == OPDONE)
    c.ConnectAfterLookup();
  else if (input == OPERROR)
    c.FailToDisconnected();
}

// The first reply is the greeting: of the SMTP server on slot 1 (awaited where a news login
// ends), of the POP3 server on slot 2, else of the news server.
void TaskMgrX::InConnecting(TaskMgrX& c, Input input) {
  if (input == OPDONE) {
    c.state_ = c.slot_ == TaskMgr::kMailSlot  ? State::WaitingForAuthPasswordAck
               : c.slot_ == TaskMgr::kPopSlot ? State::WaitingForPopGreeting
                                              : State::WaitingForGreeting;
    c.ArmResponseTimer();
  } else if (input == OPERROR) {
    // RetryConnect is called for every connect error and learns from its argument whether another
    // try is allowed: true for WSAECONNREFUSED, false for WSAENETUNREACH, for example.
    c.RetryConnect(RetryAllowed(c.errorCode_));
  }
}

void TaskMgrX::InSendingCmd(TaskMgrX& c, Input input) {
  if (input == OPDONE) {
    // Only a finished send moves on to the state that awaits the reply, so nextState_ has to be
    // set before the send completes.
    c.state_ = c.nextState_;
    c.ArmResponseTimer();
  } else if (input == OPERROR) {
    c.Fail(c.fatal_ ? State::Disconnected : State::Idle);
  }
}

// The input is not looked at: a reply, an error or anything else ends the connection here.
void TaskMgrX::InWaitingForBye(TaskMgrX& c, Input) {
  c.ClearStatus();
  c.Close();
}
