/*
 * Drives outgoing mail over one connection as a state machine: a handler examines the reply to the
 * last command, sends the next one and names the state that awaits its answer. StartSendMail
 * prepares the task and greets the server if this connection has not done so. SendMailFrom and
 * InWaitingForRcptToAck then consume the task's address list from the front, and an empty list
 * leads to DATA and the body. After the body is accepted, NextMessage decides between another
 * round and the end of the task.
 */
#include "online/smtp_dialogue.h"

#include <cstdio>
#include <istream>

#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "online/command_line.h"
#include "online/task_mgr.h"

namespace {

using State = TaskMgrX::State;

constexpr int kFinishedSending = 4515;
constexpr char kUnknownHost[] = "unknown";
constexpr std::uint32_t kLocNoMailTask = MakeLocation(kLocProductApp, 52, 101);

// The cast goes sideways from Task to the link interface, so it needs the run-time type; with no
// current task, or one of another kind, it gives null and the call throws.
SmtpTaskLink& LinkOf(TaskMgrX& c) {
  auto* link = dynamic_cast<SmtpTaskLink*>(c.CurrentTask());
  if (!link) throw XError(kLocNoMailTask, kInternalErrorId);
  return *link;
}

// A host name with anything but the characters of a domain name is not sent.
std::string HeloName(const std::string& name) {
  if (name.empty()) return kUnknownHost;
  for (char ch : name) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                    ch == '.' || ch == '_';
    if (!ok) return kUnknownHost;
  }
  return name;
}

void SendHelo(TaskMgrX& c, const std::string& name) {
  c.SendCommand(SmtpDialogue::CommandText("HELO %.400s", HeloName(name)), State::WaitingForSMTPHeloAck, false);
}

// True only for a reply that can be examined. Errors have already been sent to FailToIdle, and
// other inputs are ignored, so callers just return on false.
bool IsReply(TaskMgrX& c, TaskMgrX::Input input) {
  switch (input) {
    case TaskMgrX::OPERROR:
    case TaskMgrX::RESPONSE_ERROR: c.FailToIdle(); return false;
    case TaskMgrX::RESPONSE: return true;
    default: return false;
  }
}

void InGettingLocalName(TaskMgrX& c, TaskMgrX::Input input) {
  // Completions of other operations are ignored. A failed lookup does not end the mail; it only
  // changes the name sent.
  if (input == TaskMgrX::OPDONE && c.LastOperation() == WinSocket::GETHOSTBYADDR)
    SendHelo(c, c.Socket()->LookedUpName());
  else if (input == TaskMgrX::OPERROR)
    SendHelo(c, kUnknownHost);
}

void InWaitingForHeloAck(TaskMgrX& c, TaskMgrX::Input input) {
  if (!IsReply(c, input) || !c.CheckReplyRange(250, 259)) return;
  // Remembered on the connection, so the next mail starts directly with its sender.
  c.SetGreeted(true);
  SmtpDialogue::SendMailFrom(c);
}

// Handles the reply to MAIL as well as to each RCPT. With a sender and recipients a and b, it is
// entered three times and sends RCPT for a, RCPT for b, then DATA.
void InWaitingForRcptToAck(TaskMgrX& c, TaskMgrX::Input input) {
  if (!IsReply(c, input) || !c.CheckReplyRange(250, 259)) return;
  std::deque<std::string>& list = LinkOf(c).RecipientList();
  if (list.empty()) {
    c.SendCommand("DATA", State::WaitingForDataAck, false);
    return;
  }
  // Copied before pop_front destroys the element.
  const std::string address = list.front();
  list.pop_front();
  c.SendCommand(SmtpDialogue::CommandText("RCPT To: %.400s", address), State::WaitingForRcptToAck, false);
}

void InWaitingForDataAck(TaskMgrX& c, TaskMgrX::Input input) {
  if (!IsReply(c, input) || !c.CheckReplyRange(350, 359)) return;
  // Set before the transfer starts, so that its completion is handled by InSendingMailBody.
  c.SetState(State::SendingMailBody);
  std::istream& message = LinkOf(c).PreparedMessage();
  message.clear();
  message.seekg(0);
  c.Socket()->SendStreamFrom(message, TaskMgr::TimeoutMs(Setting::TimingPostTimeout), true);
}

void InSendingMailBody(TaskMgrX& c, TaskMgrX::Input input) {
  if (input == TaskMgrX::OPERROR) {
    c.FailToIdle();
  } else if (input == TaskMgrX::OPDONE) {
    // Sending the bytes does not settle the message; the task is asked for its next part only
    // after the server accepts this one.
    c.SetState(State::WaitingForMailBodyAck);
    c.ArmPostResponseTimer();
  }
}

void InWaitingForMailBodyAck(TaskMgrX& c, TaskMgrX::Input input) {
  if (!IsReply(c, input) || !c.CheckReplyRange(250, 259)) return;
  // When this returns false the message is already released as sent, so the task can be deleted
  // below.
  if (LinkOf(c).NextMessage()) {
    SmtpDialogue::SendMailFrom(c);
    return;
  }
  c.SetStatus(ResourceString(kFinishedSending), -1, true, false);
  c.DeleteCurrentTask();
  c.SetState(State::Idle);
  c.Owner().PostStartTask(c.Slot());
}

const bool registered = SmtpDialogue::Register();

}  // namespace

bool SmtpDialogue::Register() {
  TaskMgrX::RegisterTaskStarter(Task::kSendMail, StartSendMail);
  TaskMgrX::RegisterStateHandler(State::GettingLocalName, InGettingLocalName);
  TaskMgrX::RegisterStateHandler(State::WaitingForSMTPHeloAck, InWaitingForHeloAck);
  TaskMgrX::RegisterStateHandler(State::WaitingForRcptToAck, InWaitingForRcptToAck);
  TaskMgrX::RegisterStateHandler(State::WaitingForDataAck, InWaitingForDataAck);
  TaskMgrX::RegisterStateHandler(State::SendingMailBody, InSendingMailBody);
  TaskMgrX::RegisterStateHandler(State::WaitingForMailBodyAck, InWaitingForMailBodyAck);
  return true;
}

std::string SmtpDialogue::CommandText(const char* format, const std::string& argument) {
  // Checked before formatting, so a refused argument never becomes part of a command. The formats
  // used here then cut it at 400 characters.
  CheckCommandLine(argument);
  return FormatString(format, argument.c_str());
}

void SmtpDialogue::StartSendMail(TaskMgrX& c) {
  // With nothing to send, the task is dropped and the slot's next start is posted without any
  // command to the server.
  if (!LinkOf(c).Begin(c)) {
    c.DeleteCurrentTask();
    c.Owner().PostStartTask(c.Slot());
    return;
  }
  if (c.Greeted()) {
    SendMailFrom(c);
  } else if (GetIntParam(Setting::OnlineUseGetHostName)) {
    SendHelo(c, c.Socket()->GetHostName());
  } else {
    // The state is set first, so that the result of the lookup finds its handler.
    c.SetState(State::GettingLocalName);
    const SOCKADDR_IN local = c.Socket()->GetSockName();
    c.Socket()->LookupAddress(local.sin_addr.s_addr, TaskMgr::TimeoutMs(Setting::TimingGetHostByNameTimeout));
  }
}

void SmtpDialogue::SendMailFrom(TaskMgrX& c) {
  std::deque<std::string>& list = LinkOf(c).RecipientList();
  // The front entry is the sender, so an empty list leaves no envelope to open; the reason is set
  // before the failure is handled.
  if (list.empty()) {
    c.SetReason(ResourceString(4797));
    c.FailToIdle();
    return;
  }
  const std::string sender = list.front();
  list.pop_front();
  c.SendCommand(CommandText("MAIL From: %.400s", sender), State::WaitingForRcptToAck, false);
}
