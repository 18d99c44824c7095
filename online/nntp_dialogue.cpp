/*
 * Drives the news tasks as a state machine: a starter sends the first command, and each later
 * reply, finished stream or error reaches the handler registered for the connection's current
 * state. A handler checks the reply, passes the data to the current task and sends the next
 * command together with the state that awaits its answer. Headers loop over groups and passes,
 * articles loop through RequestArticles, and posting loops from acknowledgement back to "POST".
 * What must outlast one step lives in the task or the connection, not here. When a task runs out
 * of work, EndTask deletes it and lets the slot start another.
 */
#include "online/nntp_dialogue.h"

#include <cstdlib>

#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "online/base_retrieve_task.h"
#include "online/new_articles_task.h"
#include "online/new_groups_task.h"
#include "online/post_article_task.h"
#include "online/reply_numbers.h"
#include "online/task_mgr.h"

namespace {

using State = TaskMgrX::State;
using Input = TaskMgrX::Input;

constexpr int kRetrievingHeaders = 4502;
constexpr int kFinishedHeaders = 4503;
constexpr int kRetrievingBodies = 4504;
constexpr int kUpdatingGroups = 4510;
constexpr int kNewGroupCount = 4511;
constexpr int kNoSuchGroup = 4512;
constexpr int kUpdatingGroup = 4513;
constexpr int kFinishedPosting = 4514;
constexpr int kBadGroupReply = 4585;

constexpr WORD kGroupMissing = 411;
constexpr WORD kNoCurrentArticle = 420;
constexpr WORD kNoArticleNumber = 423;
constexpr WORD kNoArticleId = 430;

constexpr std::uint32_t kLocWrongTask = MakeLocation(kLocProductApp, 53, 101);

// Gives the current task as the type a handler expects. A null task or one of another kind throws
// an internal error, so callers use the reference without a check.
template <class T>
T& TaskOf(TaskMgrX& c) {
  auto* task = dynamic_cast<T*>(c.CurrentTask());
  if (!task) throw XError(kLocWrongTask, kInternalErrorId);
  return *task;
}

// The finished task goes and the connection takes its next one.
void EndTask(TaskMgrX& c, State state) {
  // References obtained from TaskOf dangle after this call, so whatever is still needed from the
  // task must be read before EndTask.
  c.DeleteCurrentTask();
  c.SetState(state);
  c.Owner().PostStartTask(c.Slot());
}

void Finish(TaskMgrX& c, const std::string& text) { c.SetStatus(text, -1, true, false); }

bool IsError(Input input) { return input == TaskMgrX::OPERROR || input == TaskMgrX::RESPONSE_ERROR; }

// New groups.

void InWaitingForNewGroups(TaskMgrX& c, Input input) {
  if (IsError(input)) {
    c.FailToIdle();
  } else if (input == TaskMgrX::RESPONSE && c.CheckReplyRange(200, 299)) {
    // The state changes before the reading starts, so that the end of the stream is handled by
    // InReceivingNewGroups and not by this function again.
    c.SetState(State::ReceivingNewGroups);
    c.ReadReplyStream(TaskOf<NewGroupsTask>(c).CreateStream(c));
  }
}

void InReceivingNewGroups(TaskMgrX& c, Input input) {
  if (input == TaskMgrX::OPERROR) {
    c.FailToIdle();
    return;
  }
  if (input != TaskMgrX::OPDONE) return;
  auto& task = TaskOf<NewGroupsTask>(c);
  c.LogLinesReceived(task.LinesReceived());
  c.SetStatusMsg(kUpdatingGroups, -1, false, false);
  // The merge has to come before EndTask, which deletes the task and the buffer it owns; the count
  // is kept in a local for the message.
  const LONG added = task.Merge();
  EndTask(c, State::Idle);
  Finish(c, FormatResourceString(kNewGroupCount, static_cast<unsigned long>(added)));
}

// New headers.

void SendHeaderCommand(TaskMgrX& c) {
  auto& task = TaskOf<NewArticlesTask>(c);
  // The task may answer with several commands when pipelining is allowed. Their replies are then
  // taken one at a time, through WaitingForXOver and ReceivingXOver.
  c.SendCommands(task.StartCommand(!c.ListGroupRefused(), c.Owner().MayPipeline()), State::WaitingForXOver, false);
}

void SendGroup(TaskMgrX& c, NewArticlesTask& task) {
  task.GroupSent();
  const std::string name = task.GroupName();
  c.SetStatus(FormatResourceString(kRetrievingHeaders, name.c_str()), -1, false, false);
  c.SendCommand(FormatString("GROUP %.400s", name.c_str()), State::WaitingForGroup, false);
}

void NextGroup(TaskMgrX& c) {
  auto& task = TaskOf<NewArticlesTask>(c);
  // Moves the task to its next group; when there is none, the whole header task ends here.
  if (!task.NextGroup()) {
    Finish(c, ResourceString(kFinishedHeaders));
    EndTask(c, State::Idle);
    return;
  }
  SendGroup(c, task);
}

void InWaitingForGroup(TaskMgrX& c, Input input) {
  auto& task = TaskOf<NewArticlesTask>(c);
  if (IsError(input)) {
    // Code 411 says that the server does not carry this group, so the group is reported and
    // skipped while the rest of the task goes on. Other codes fail the connection to Idle.
    if (c.ReplyCode() != kGroupMissing) {
      c.FailToIdle();
      return;
    }
    c.SetStatus(FormatResourceString(kNoSuchGroup, task.GroupName().c_str()), -1, false, false);
    NextGroup(c);
    return;
  }
  if (input != TaskMgrX::RESPONSE || !c.CheckReply(210)) return;
  GroupReply reply;
  if (!ParseGroupReply(c.ReplyLine(), reply)) {
    c.SetReason(FormatResourceString(kBadGroupReply, c.ReplyLine().c_str()));
    c.FailToIdle();
    return;
  }
  // A false result means that no header command is sent for this group, and the task moves on at
  // once.
  if (!task.StartGroup(c, reply.count, reply.first, reply.last)) {
    NextGroup(c);
    return;
  }
  // The kind must be set before SendHeaderCommand, whose command depends on the task's current
  // pass.
  task.SetKind(c.XHdrOnly() ? kPassSubject : kPassXover);
  SendHeaderCommand(c);
}

void FallBackToXhdr(TaskMgrX& c, NewArticlesTask& task) {
  // The flag belongs to the connection, so groups opened later on it begin with the subject pass
  // in InWaitingForGroup instead of trying XOVER again.
  c.SetXHdrOnly(true);
  task.SetKind(kPassSubject);
  SendHeaderCommand(c);
}

// A reply of the header commands has been taken: the next piece's comes, or the next command
// goes out, or the group is finished.
void AfterHeaderReply(TaskMgrX& c, NewArticlesTask& task) {
  // Pending pieces are tested first: a refusal is acted on once no earlier reply is outstanding,
  // otherwise the replies to the XHDR commands would be mixed up with those still due.
  if (task.PiecesPending()) {
    std::vector<std::string> more = task.AskMorePieces();
    // Nothing to send means that the awaited reply belongs to a command already sent, so just the
    // state and the timer are set. When there are commands, the last argument tells SendCommands
    // that earlier replies are still due.
    if (more.empty()) {
      c.SetState(State::WaitingForXOver);
      c.ArmResponseTimer();
    } else {
      c.SendCommands(more, State::WaitingForXOver, true);
    }
  } else if (task.PiecesRefused()) {
    FallBackToXhdr(c, task);
  } else if (!task.EndCommand()) {
    task.NextKind();
    SendHeaderCommand(c);
  } else {
    c.SetStatus(FormatResourceString(kUpdatingGroup, task.GroupName().c_str()), -1, false, false);
    // The group is closed before NextGroup, which moves the task to another group or deletes the
    // task.
    task.FinishGroup(true);
    NextGroup(c);
  }
}

void InWaitingForXOver(TaskMgrX& c, Input input) {
  auto& task = TaskOf<NewArticlesTask>(c);
  if (IsError(input)) {
    // A failure while a later piece's reply is awaited must not read the last reply's code.
    const WORD code = input == TaskMgrX::RESPONSE_ERROR ? c.ReplyCode() : 0;
    // An operation error leaves code at 0, which is neither a gap nor a refusal, so it ends in
    // FailToIdle. A 423 to an XOVER counts as a gap, while a 502 counts as a refusal.
    const bool refused = code >= 400 && code <= 599;
    if (task.Kind() == kPassXover && (code == kNoCurrentArticle || code == kNoArticleNumber)) {
      // No article in the range: a gap, as empty as a reply without lines.
      task.PieceEmpty();
      AfterHeaderReply(c, task);
    } else if (refused && task.Kind() == kPassXover && task.PiecesPending()) {
      // Refused after lines came: the group fails as a reply cut off would, keeping them.
      if (task.RefusePieces())
        AfterHeaderReply(c, task);
      else
        c.FailToIdle();
    } else if (refused && task.Kind() == kPassXover) {
      // No further piece is pending, so the same group can be asked for again at once with XHDR.
      FallBackToXhdr(c, task);
    } else if (refused && task.Kind() == kPassServerNumbers && !c.ListGroupRefused()) {
      // Remembered on the connection, so that StartCommand now builds the other form of the
      // command and SuccessCode expects its reply. The flag also prevents a second retry: another
      // refusal fails to Idle.
      c.SetListGroupRefused(true);
      SendHeaderCommand(c);
    } else {
      c.FailToIdle();
    }
    return;
  }
  if (input != TaskMgrX::RESPONSE || !c.CheckReply(task.SuccessCode(!c.ListGroupRefused()))) return;
  c.SetState(State::ReceivingXOver);
  c.ReadReplyStream(task.BeginCommand());
}

void InReceivingXOver(TaskMgrX& c, Input input) {
  if (input == TaskMgrX::OPERROR) {
    c.FailToIdle();
    return;
  }
  if (input != TaskMgrX::OPDONE) return;
  auto& task = TaskOf<NewArticlesTask>(c);
  c.LogLinesReceived(task.LinesReceived());
  // The task must count this reply as ended before AfterHeaderReply asks which pieces are still
  // pending.
  task.ReplyEnded();
  AfterHeaderReply(c, task);
}

// Bodies and files.

// Commands asked ahead of their replies: enough to keep the server busy while a reply is read,
// few enough that neither side's buffers fill with them.
constexpr std::size_t kAskAhead = 16;

// The next article becomes current and the commands go out: the extra ones given first, the
// current article's unless it was asked for ahead, and a new batch of articles asked for ahead
// once half of those are answered.
void RequestArticles(TaskMgrX& c, std::vector<std::string> commands) {
  auto& task = TaskOf<BaseRetrieveTask>(c);
  // The extra commands are for articles already among those asked ahead.
  const bool repliesPending = task.AskedAhead() > commands.size();
  switch (task.AdvanceArticle()) {
    case BaseRetrieveTask::kNoneLeft:
      // NeedsConnection is evaluated before EndTask runs, so the task still exists when it is
      // asked. A task that worked from local data leaves the connection Disconnected.
      EndTask(c, task.NeedsConnection() ? State::Idle : State::Disconnected);
      return;
    case BaseRetrieveTask::kStoredLocally:
      // No reply will arrive for a stored article; the idle handler WhileSavingBodyAsFile carries
      // it on from here.
      c.SetState(State::SavingBodyAsFile);
      task.CreateStream();
      return;
    case BaseRetrieveTask::kFromServer:
      break;
  }
  if (!task.CurrentAsked()) commands.push_back(task.CurrentCommand());
  // With 9 or more asked ahead nothing is added. At 8 the task may add 8 and at 3 it may add 13,
  // which brings the total back up to 16. Refilling at half sends commands in batches rather than
  // one per article.
  if (c.Owner().MayPipeline() && task.AskedAhead() <= kAskAhead / 2)
    task.AskAhead(kAskAhead - task.AskedAhead(), commands);
  // The current article was asked for earlier and no batch is due, so its reply is simply awaited.
  if (commands.empty()) {
    c.SetState(State::WaitingForArticle);
    c.ArmResponseTimer();
    return;
  }
  c.SendCommands(commands, State::WaitingForArticle, repliesPending);
}

void InWaitingForGroupForArticle(TaskMgrX& c, Input input) {
  if (IsError(input))
    c.FailToIdle();
  else if (input == TaskMgrX::RESPONSE && c.CheckReply(210))
    NntpDialogue::RequestNextArticle(c);
}

// The article number of a "220 n <id>" reply; 0 when it gives none.
std::uint32_t ReplyArticleNumber(const std::string& line) {
  // The number is read after the first space: "220 1234 <id>" gives 1234, "220 0 <id>" gives 0,
  // and a line without a space gives 0 too.
  const std::size_t at = line.find(' ');
  return at == std::string::npos ? 0 : static_cast<std::uint32_t>(std::strtoul(line.c_str() + at + 1, nullptr, 10));
}

void InWaitingForArticle(TaskMgrX& c, Input input) {
  auto& task = TaskOf<BaseRetrieveTask>(c);
  if (IsError(input)) {
    const WORD code = c.ReplyCode();
    const bool byId = GetIntParam(Setting::OnlineEnableMsgIdRetrieval) != 0;
    // A number the server does not know is tried once more by message id, if the setting allows
    // it. AskedById keeps this from repeating: a second refusal marks the article unavailable
    // below.
    if (code == kNoArticleNumber && byId && !task.AskedById() && task.Position() >= 0) {
      RequestArticles(c, {task.AskAgainById()});
    } else if (code == kNoArticleId || code == kNoArticleNumber) {
      // A missing article does not stop the task; it is marked and the next one is requested.
      task.MarkUnavailable();
      NntpDialogue::RequestNextArticle(c);
    } else {
      c.FailToIdle();
    }
    return;
  }
  if (input != TaskMgrX::RESPONSE || !c.CheckReply(220)) return;
  // A reply for another article than the one asked: the server is out of step with the commands.
  const std::uint32_t number = ReplyArticleNumber(c.ReplyLine());
  // The check is skipped for an article asked for by id and for a reply without a usable number,
  // since neither offers a number to compare.
  if (!task.AskedById() && number != 0 && number != task.Number()) {
    c.FailOnReply();
    return;
  }
  c.SetState(State::ReceivingArticle);
  c.ReadReplyStream(task.CreateStream());
}

void InReceivingArticle(TaskMgrX& c, Input input) {
  if (input == TaskMgrX::OPERROR) {
    c.FailToIdle();
    return;
  }
  if (input != TaskMgrX::OPDONE) return;
  auto& task = TaskOf<BaseRetrieveTask>(c);
  c.LogLinesReceived(task.ReceivedCount());
  // The article is finished while it is still the current one; RequestNextArticle then advances
  // the task.
  task.FinishArticle();
  NntpDialogue::RequestNextArticle(c);
}

// A stored body is fed to the decoder a piece per idle call.
void WhileSavingBodyAsFile(TaskMgrX& c) {
  auto& task = TaskOf<BaseRetrieveTask>(c);
  // True means that more data remains, so the state stays as it is and the next idle call
  // continues.
  if (task.FeedLocalData()) return;
  task.FinishArticle();
  NntpDialogue::RequestNextArticle(c);
}

// Posting.

void InWaitingForPostStart(TaskMgrX& c, Input input) {
  if (IsError(input)) {
    c.FailToIdle();
  } else if (input == TaskMgrX::RESPONSE && c.CheckReplyRange(340, 349)) {
    c.SetState(State::SendingMsg);
    c.Socket()->SendStreamFrom(TaskOf<PostArticleTask>(c).Prepared(), TaskMgr::TimeoutMs(Setting::TimingPostTimeout),
                               true);
  }
}

void InSendingMsg(TaskMgrX& c, Input input) {
  if (input == TaskMgrX::OPERROR) {
    c.FailToIdle();
  } else if (input == TaskMgrX::OPDONE) {
    // The message has been sent, but the server has not accepted it yet; that reply is awaited
    // under a timer of its own.
    c.SetState(State::WaitingForPostAck);
    c.ArmPostResponseTimer();
  }
}

void InWaitingForPostAck(TaskMgrX& c, Input input) {
  if (IsError(input)) {
    c.FailToIdle();
    return;
  }
  if (input != TaskMgrX::RESPONSE || !c.CheckReplyRange(240, 249)) return;
  // The next message waits until the previous one is acknowledged, and each needs its own "POST"
  // and go-ahead from the server.
  if (TaskOf<PostArticleTask>(c).NextMessage()) {
    c.SendCommand("POST", State::WaitingForPostStart, false);
    return;
  }
  Finish(c, ResourceString(kFinishedPosting));
  EndTask(c, State::Idle);
}

const bool registered = NntpDialogue::Register();

}  // namespace

bool NntpDialogue::Register() {
  TaskMgrX::RegisterTaskStarter(Task::kNewGroups, StartNewGroups);
  TaskMgrX::RegisterTaskStarter(Task::kNewArticles, StartNewArticles);
  TaskMgrX::RegisterTaskStarter(Task::kRetrieve, StartRetrieve);
  TaskMgrX::RegisterTaskStarter(Task::kPost, StartPost);
  TaskMgrX::RegisterStateHandler(State::WaitingForNewGroups, InWaitingForNewGroups);
  TaskMgrX::RegisterStateHandler(State::ReceivingNewGroups, InReceivingNewGroups);
  TaskMgrX::RegisterStateHandler(State::WaitingForGroup, InWaitingForGroup);
  TaskMgrX::RegisterStateHandler(State::WaitingForXOver, InWaitingForXOver);
  TaskMgrX::RegisterStateHandler(State::ReceivingXOver, InReceivingXOver);
  TaskMgrX::RegisterStateHandler(State::WaitingForGroupForArticle, InWaitingForGroupForArticle);
  TaskMgrX::RegisterStateHandler(State::WaitingForArticle, InWaitingForArticle);
  TaskMgrX::RegisterStateHandler(State::ReceivingArticle, InReceivingArticle);
  // This state works on local data and waits for no server input, so it is driven by idle calls
  // instead of a state handler.
  TaskMgrX::RegisterIdleHandler(State::SavingBodyAsFile, WhileSavingBodyAsFile);
  TaskMgrX::RegisterStateHandler(State::WaitingForPostStart, InWaitingForPostStart);
  TaskMgrX::RegisterStateHandler(State::SendingMsg, InSendingMsg);
  TaskMgrX::RegisterStateHandler(State::WaitingForPostAck, InWaitingForPostAck);
  return true;
}

void NntpDialogue::StartNewGroups(TaskMgrX& c) {
  c.SendCommand(TaskOf<NewGroupsTask>(c).Begin(c), State::WaitingForNewGroups, false);
}

// A task that goes on after a failed group has its next group open already.
void NntpDialogue::StartNewArticles(TaskMgrX& c) {
  auto& task = TaskOf<NewArticlesTask>(c);
  if (task.GroupPending())
    SendGroup(c, task);
  else
    NextGroup(c);
}

void NntpDialogue::StartRetrieve(TaskMgrX& c) {
  auto& task = TaskOf<BaseRetrieveTask>(c);
  const std::string name = task.Begin(c);
  // Local data needs no group selected. Otherwise "GROUP" must come first, because article numbers
  // have a meaning only within the selected group.
  if (!task.NeedsConnection()) {
    RequestNextArticle(c);
    return;
  }
  c.SetStatus(FormatResourceString(kRetrievingBodies, name.c_str()), -1, false, false);
  c.SendCommand(FormatString("GROUP %.400s", name.c_str()), State::WaitingForGroupForArticle, false);
}

void NntpDialogue::StartPost(TaskMgrX& c) {
  if (!TaskOf<PostArticleTask>(c).Begin(c)) {
    // Nothing was sent, so the task ends and the connection keeps the state it had.
    EndTask(c, c.GetState());
    return;
  }
  c.SendCommand("POST", State::WaitingForPostStart, false);
}

void NntpDialogue::RequestNextArticle(TaskMgrX& c) { RequestArticles(c, {}); }
