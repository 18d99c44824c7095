/*
 * Runs a mail check over POP3 as a chain of state handlers: login, "STAT", "LIST", then "UIDL" or
 * a scan of headers with "TOP" if the task wants one, and last a loop of fetching and deleting.
 * The CheckMailTask makes the decisions and the handlers turn them into commands. SendNextTop
 * repeats until the scan is done and then hands over to SendNextPopCommand, which the later
 * handlers come back to until nothing is left. Failures up to the "STAT" reply disconnect, while
 * later ones go to Idle.
 */
#include "online/pop3_dialogue.h"

#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/trimmed_string.h"
#include "foundation/xerror.h"
#include "online/check_mail_task.h"
#include "online/smtp_dialogue.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"

namespace {

using State = TaskMgrX::State;
using Input = TaskMgrX::Input;

constexpr unsigned kLoggingIn = 4898;
constexpr unsigned kChecking = 4899;
constexpr std::uint32_t kLocNoCheckTask = MakeLocation(kLocProductApp, 105, 101);

// Throws when the current task is missing or is not a mail check, so the handlers can use the
// result directly.
CheckMailTask& CheckOf(TaskMgrX& c) {
  auto* task = dynamic_cast<CheckMailTask*>(c.CurrentTask());
  if (!task) throw XError(kLocNoCheckTask, kInternalErrorId);
  return *task;
}

void InGreeting(TaskMgrX& c, Input input) {
  switch (input) {
    case TaskMgrX::OPERROR: c.FailToDisconnected(); break;
    case TaskMgrX::RESPONSE_ERROR: c.RetryConnect(true); break;
    case TaskMgrX::RESPONSE:
      // Without a password the check ends quietly, but just if the connection still awaits the
      // greeting; if the state changed meanwhile, it is left alone.
      if (!c.Owner().PopPassword(c.Password())) {
        if (c.GetState() == State::WaitingForPopGreeting) c.FinishAndDisconnect();
        return;
      }
      // The password dialog runs a message loop, in which the server may have gone.
      if (c.GetState() != State::WaitingForPopGreeting) return;
      c.SetStatusMsg(kLoggingIn, -1, false, false);
      c.SendCommand(SmtpDialogue::CommandText("USER %.400s", Pop3Dialogue::UserName(GetStringParam(Setting::EMailPOPAccount))),
                    State::WaitingForPopUserAck, true);
      break;
    default: break;
  }
}

// A refused login forgets the password, so that the next check asks again.
bool LoginReply(TaskMgrX& c, Input input) {
  // True lets the caller send its next command. Inputs that are neither a reply nor an error, such
  // as OPDONE, give false and leave the login waiting.
  if (input == TaskMgrX::RESPONSE) return true;
  if (input == TaskMgrX::OPERROR || input == TaskMgrX::RESPONSE_ERROR) {
    c.Owner().ForgetPopPassword();
    c.FailToDisconnected();
  }
  return false;
}

void InUserAck(TaskMgrX& c, Input input) {
  if (LoginReply(c, input))
    c.SendCommand(SmtpDialogue::CommandText("PASS %.400s", c.Password()), State::WaitingForPopPassAck, true);
}

void InPassAck(TaskMgrX& c, Input input) {
  if (!LoginReply(c, input)) return;
  c.SetStatusMsg(kChecking, -1, false, false);
  c.SendCommand("STAT", State::WaitingForPopStatAck, true);
}

void InStatAck(TaskMgrX& c, Input input) {
  if (input == TaskMgrX::OPERROR || input == TaskMgrX::RESPONSE_ERROR) {
    c.FailToDisconnected();
  } else if (input == TaskMgrX::RESPONSE) {
    // The task reads the "STAT" reply and decides whether listing is worthwhile; if not, the
    // session ends here without an error.
    if (CheckOf(c).OnStat(c.ReplyLine()))
      c.SendCommand("LIST", State::WaitingForPopListAck, false);
    else
      c.FinishAndDisconnect();
  }
}

// After the login, "+OK" lets the step go on; anything else fails to Idle.
bool GoodReply(TaskMgrX& c, Input input) {
  if (input == TaskMgrX::RESPONSE) return true;
  if (input == TaskMgrX::OPERROR || input == TaskMgrX::RESPONSE_ERROR) c.FailToIdle();
  return false;
}

// Shared by the handlers that receive a multi-line reply: true once the stream is complete, when
// the task may evaluate what it collected. An error fails to Idle and other inputs are ignored.
bool ReplyRead(TaskMgrX& c, Input input) {
  if (input == TaskMgrX::OPERROR) {
    c.FailToIdle();
    return false;
  }
  if (input != TaskMgrX::OPDONE) return false;
  c.LogLinesReceived(CheckOf(c).LinesReceived());
  return true;
}

void InListAck(TaskMgrX& c, Input input) {
  if (!GoodReply(c, input)) return;
  c.SetState(State::ReceivingPopList);
  c.ReadReplyStream(CheckOf(c).BeginList());
}

void InReceivingList(TaskMgrX& c, Input input) {
  if (!ReplyRead(c, input)) return;
  // The list must be closed first, as its result chooses the path: ask for unique ids, scan
  // headers, or start fetching at once.
  switch (CheckOf(c).EndList()) {
    case CheckMailTask::kSendUidl: c.SendCommand("UIDL", State::WaitingForPopUidlAck, false); break;
    case CheckMailTask::kScanHeaders: Pop3Dialogue::SendNextTop(c); break;
    case CheckMailTask::kFetchNow: Pop3Dialogue::SendNextPopCommand(c); break;
  }
}

void InUidlAck(TaskMgrX& c, Input input) {
  // "UIDL" is optional in POP3, so a refusal is tested before GoodReply, which would fail the
  // connection. The task scans headers instead.
  if (input == TaskMgrX::RESPONSE_ERROR) {
    CheckOf(c).BeginScan();
    Pop3Dialogue::SendNextTop(c);
    return;
  }
  if (!GoodReply(c, input)) return;
  c.SetState(State::ReceivingPopUidl);
  c.ReadReplyStream(CheckOf(c).BeginUidl());
}

void InReceivingUidl(TaskMgrX& c, Input input) {
  if (!ReplyRead(c, input)) return;
  // The ids are evaluated before the next command is chosen, since that choice is the task's.
  CheckOf(c).EndUidl();
  Pop3Dialogue::SendNextPopCommand(c);
}

void InTopAck(TaskMgrX& c, Input input) {
  if (!GoodReply(c, input)) return;
  c.SetState(State::ReceivingPopTop);
  c.ReadReplyStream(CheckOf(c).BeginTop());
}

void InReceivingTop(TaskMgrX& c, Input input) {
  if (!ReplyRead(c, input)) return;
  // Closes this header before SendNextTop asks the task for another number.
  CheckOf(c).EndTop();
  Pop3Dialogue::SendNextTop(c);
}

void InRetrAck(TaskMgrX& c, Input input) {
  if (!GoodReply(c, input)) return;
  c.SetState(State::ReceivingPopMsg);
  c.ReadReplyStream(CheckOf(c).BeginRetrieve());
}

void InReceivingMsg(TaskMgrX& c, Input input) {
  if (!ReplyRead(c, input)) return;
  unsigned number = 0;
  // True comes with the number of a message to delete now, once its text has been received; false
  // goes on without a "DELE".
  if (CheckOf(c).EndRetrieve(number))
    c.SendCommand(FormatString("DELE %u", number), State::WaitingForPopDeleAck, false);
  else
    Pop3Dialogue::SendNextPopCommand(c);
}

void InDeleAck(TaskMgrX& c, Input input) {
  if (GoodReply(c, input)) Pop3Dialogue::SendNextPopCommand(c);
}

const bool registered = Pop3Dialogue::Register();

}  // namespace

bool Pop3Dialogue::Register() {
  TaskMgrX::RegisterTaskStarter(Task::kCheckMail, StartCheckMail);
  TaskMgrX::RegisterStateHandler(State::WaitingForPopGreeting, InGreeting);
  TaskMgrX::RegisterStateHandler(State::WaitingForPopUserAck, InUserAck);
  TaskMgrX::RegisterStateHandler(State::WaitingForPopPassAck, InPassAck);
  TaskMgrX::RegisterStateHandler(State::WaitingForPopStatAck, InStatAck);
  TaskMgrX::RegisterStateHandler(State::WaitingForPopListAck, InListAck);
  TaskMgrX::RegisterStateHandler(State::ReceivingPopList, InReceivingList);
  TaskMgrX::RegisterStateHandler(State::WaitingForPopUidlAck, InUidlAck);
  TaskMgrX::RegisterStateHandler(State::ReceivingPopUidl, InReceivingUidl);
  TaskMgrX::RegisterStateHandler(State::WaitingForPopTopAck, InTopAck);
  TaskMgrX::RegisterStateHandler(State::ReceivingPopTop, InReceivingTop);
  TaskMgrX::RegisterStateHandler(State::WaitingForPopRetrAck, InRetrAck);
  TaskMgrX::RegisterStateHandler(State::ReceivingPopMsg, InReceivingMsg);
  TaskMgrX::RegisterStateHandler(State::WaitingForPopDeleAck, InDeleAck);
  return true;
}

// There is nothing to send yet: in POP3 the server speaks first, and InGreeting sends the first
// command.
void Pop3Dialogue::StartCheckMail(TaskMgrX&) {}

void Pop3Dialogue::SendNextTop(TaskMgrX& c) {
  unsigned number = 0;
  // When no header is left to scan, control passes to the fetching loop, so callers need not test
  // for the end of the scan.
  if (CheckOf(c).NextTopNumber(number))
    c.SendCommand(FormatString("TOP %u 1", number), State::WaitingForPopTopAck, false);
  else
    SendNextPopCommand(c);
}

void Pop3Dialogue::SendNextPopCommand(TaskMgrX& c) {
  unsigned number = 0;
  switch (CheckOf(c).NextRetrieve(number)) {
    case CheckMailTask::kRetrieve:
      c.SendCommand(FormatString("RETR %u", number), State::WaitingForPopRetrAck, false);
      break;
    case CheckMailTask::kTopLines:
      // This "TOP" fetches the start of a message in place of the whole, so it waits in the state
      // used for "RETR" and its reply is stored as a message, not as a scanned header.
      c.SendCommand(FormatString("TOP %u %d", number, static_cast<int>(GetIntParam(Setting::EMailSkipLongLines))),
                    State::WaitingForPopRetrAck, false);
      break;
    case CheckMailTask::kDelete:
      c.SendCommand(FormatString("DELE %u", number), State::WaitingForPopDeleAck, false);
      break;
    case CheckMailTask::kNothingLeft: c.FinishAndDisconnect(); break;
  }
}

std::string Pop3Dialogue::UserName(const std::string& account) {
  std::string name = TrimmedString(account.c_str());
  // Cuts at the first '@': "user@host" gives "user". Without an '@', find returns npos and the
  // whole trimmed name is kept; a leading '@' gives an empty name.
  return name.substr(0, name.find('@'));
}
