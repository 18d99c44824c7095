// The news connections' session: the greeting, "MODE READER", the login with "AUTHINFO USER"
// and "AUTHINFO PASS", and the keep-alive "HELP" whose reply is read and dropped.
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"

namespace {

constexpr int kLoggingIn = 4508;
constexpr WORD kRetryableGreeting = 400;
constexpr WORD kNoAuthinfo = 500;

}  // namespace

void TaskMgrX::InWaitingForGreeting(TaskMgrX& c, Input input) {
  switch (input) {
    case OPERROR: c.FailToDisconnected(); break;
    case RESPONSE: c.SendCommand("MODE READER", State::WaitingForModeReaderAck, true); break;
    case RESPONSE_ERROR: c.RetryConnect(c.replyCode_ == kRetryableGreeting); break;
    default: break;
  }
}

// Whatever the server says to "MODE READER", the session goes on.
void TaskMgrX::InWaitingForModeReaderAck(TaskMgrX& c, Input input) {
  if (input == OPERROR) {
    c.FailToDisconnected();
    return;
  }
  if (input == OPDONE) return;
  c.xhdrOnly_ = GetIntParam(Setting::OnlineXHdrOnly) != 0;
  if (GetIntParam(Setting::ProfileDoAuthorization) != 0 && c.owner_.NewsPassword(c.password_)) {
    // The password dialog runs a message loop, in which the server may have gone.
    if (c.state_ != State::WaitingForModeReaderAck) return;
    c.SetStatusMsg(kLoggingIn, -1, false, false);
    c.SendCommand(FormatString("AUTHINFO USER %.400s", GetStringParam(Setting::ProfileUserName)), State::WaitingForAuthUserAck,
                  false);
  } else if (c.state_ == State::WaitingForModeReaderAck) {
    c.LoggedIn();
  }
}

void TaskMgrX::InWaitingForAuthUserAck(TaskMgrX& c, Input input) {
  switch (input) {
    case OPERROR:
      c.owner_.ForgetNewsPassword();
      c.FailToIdle();
      break;
    case RESPONSE:
      c.SendCommand(FormatString("AUTHINFO PASS %.400s", c.password_.c_str()), State::WaitingForAuthPasswordAck, false);
      break;
    case RESPONSE_ERROR: c.AuthFailed(); break;
    default: break;
  }
}

// Slot 1 waits here for its SMTP greeting, which leaves the news login alone.
void TaskMgrX::InWaitingForAuthPasswordAck(TaskMgrX& c, Input input) {
  bool mail = c.slot_ == TaskMgr::kMailSlot;
  switch (input) {
    case OPERROR:
      if (!mail) c.owner_.ForgetNewsPassword();
      c.FailToIdle();
      break;
    case RESPONSE: c.LoggedIn(); break;
    case RESPONSE_ERROR:
      if (mail)
        c.FailToDisconnected();
      else
        c.AuthFailed();
      break;
    default: break;
  }
}

// A server without AUTHINFO (500) is used without login for this session; any other refusal
// means the credentials were refused: the password is forgotten, so that the next login asks
// again, and the connection fails with the server's text.
void TaskMgrX::AuthFailed() {
  password_.clear();
  if (replyCode_ == kNoAuthinfo) {
    Log(reason_);
    LoggedIn();
    return;
  }
  owner_.ForgetNewsPassword();
  FailToDisconnected();
}

void TaskMgrX::InKeepAlive(TaskMgrX& c, Input input) {
  if (input == OPERROR) {
    c.KeepAliveFailed();
    return;
  }
  if (c.state_ == State::SendingAliveCmd) {
    if (input == OPDONE) {
      c.state_ = State::WaitingForAlive;
      c.ArmResponseTimer();
    }
    return;
  }
  if (c.state_ == State::WaitingForAlive && input == RESPONSE) {
    c.state_ = State::ReceivingAliveData;
    c.ReadReplyStream(c.keepAliveStream_);
    return;
  }
  if (c.state_ == State::WaitingForAlive && input == OPDONE) return;
  c.state_ = State::Idle;
  c.owner_.PostStartTask(c.slot_);
}

void TaskMgrX::KeepAliveFailed() {
  Log(reason_);
  CloseSocket();
  state_ = State::Idle;
  owner_.PostStartTask(slot_);
}
