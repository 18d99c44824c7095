/*
 * Walks one group's article list for the retrieval tasks, making each article current in turn and
 * building the command that fetches it. Begin must come first, since it binds the connection and
 * locks the list. AdvanceArticle then takes the oldest request that AskAhead or AskAgainById
 * queued in asked_, and turns to the subclass's NextArticle only when that queue is empty. Notify
 * keeps the current and the queued positions valid when the list is renumbered.
 */
#include "online/base_retrieve_task.h"

#include "foundation/big_array.h"
#include "foundation/resource_string.h"
#include "online/task_mgr_x.h"

namespace {

// The head of an article counts for this many lines beside its body.
constexpr std::uint32_t kHeadLines = 12;

}  // namespace

BaseRetrieveTask::BaseRetrieveTask(DocMgr& manager, const DocId& list, bool needsConnection, bool priority,
                                   int finishMessage)
    : Task(kRetrieve, needsConnection),
      ArticleListView(manager, list, false),
      priority_(priority),
      finishMessage_(finishMessage) {}

std::string BaseRetrieveTask::Begin(TaskMgrX& connection) {
  owner_ = &connection;
  Lock();
  groupName_ = GetList()->GetName();
  return groupName_;
}

BaseRetrieveTask::Advance BaseRetrieveTask::AdvanceArticle() {
  Advance r = kFromServer;
  std::uint16_t lines = 0;
  currentAsked_ = !asked_.empty();
  if (currentAsked_) {
    // Its reply is on the way whatever became of the article meanwhile.
    Request& request = asked_.front();
    position_ = request.position;
    number_ = request.number;
    lines = request.lines;
    askedById_ = request.byId;
    statusText_ = std::move(request.statusText);
    asked_.pop_front();
  } else {
    askedById_ = false;
    // Once AskAhead has met the end of the order, NextArticle is not called again; the queue
    // drains first and then kNoneLeft is reported.
    r = orderEnded_ ? kNoneLeft : NextArticle(position_, statusText_);
    number_ = r == kNoneLeft || position_ < 0 ? 0 : GetList()->GetNumberAndLines(position_, lines);
    // Only the server needs a number; a folder's messages have none, and their stored text serves.
    if (number_ == 0 && r != kStoredLocally) r = kNoneLeft;
  }
  // Kept so that AskAgainById can queue the article again with the same line count.
  progressLines_ = lines;
  progress_.SetTotal(lines + kHeadLines);
  if (r != kNoneLeft) {
    owner_->SetStatus(statusText_, 0, false, false);
  } else if (logOnly_) {
    owner_->Log(ResourceString(static_cast<unsigned>(finishMessage_)));
  } else {
    owner_->SetStatusMsg(finishMessage_, -1, true, false);
  }
  return r;
}

std::string BaseRetrieveTask::CurrentCommand() const {
  if (askedById_) return "ARTICLE " + GetList()->GetMessageId(position_);
  return FormatString("ARTICLE %lu", static_cast<unsigned long>(number_));
}

void BaseRetrieveTask::AskAhead(std::size_t n, std::vector<std::string>& commands) {
  if (!MayAskAhead() || orderEnded_) return;
  std::vector<Request> batch;
  std::vector<long> positions;
  while (batch.size() < n) {
    Request request{-1, 0, 0, false, {}};
    if (NextArticle(request.position, request.statusText) != kFromServer || request.position < 0) {
      // AskAhead has already moved the subclass's order on, so the end must be remembered here for
      // AdvanceArticle.
      orderEnded_ = true;
      break;
    }
    positions.push_back(request.position);
    batch.push_back(std::move(request));
  }
  const std::vector<ArticleFile::NumberAndLines> found = GetList()->GetNumbersAndLines(positions);
  for (std::size_t i = 0; i < batch.size(); ++i) {
    // Asked for one at a time, the order would have ended here too.
    if (found[i].number == 0) {
      // Requests before this one stay queued and the rest of the batch is dropped. With numbers
      // 101, 0 and 103 found, only 101 is asked for.
      orderEnded_ = true;
      return;
    }
    batch[i].number = found[i].number;
    batch[i].lines = found[i].lines;
    commands.push_back(FormatString("ARTICLE %lu", static_cast<unsigned long>(batch[i].number)));
    asked_.push_back(std::move(batch[i]));
  }
}

std::string BaseRetrieveTask::AskAgainById() {
  // Replies come in the order of the commands, so the repeat goes to the back of the queue.
  asked_.push_back(Request{position_, number_, progressLines_, true, statusText_});
  return "ARTICLE " + GetList()->GetMessageId(position_);
}

void BaseRetrieveTask::AddProgress(std::uint32_t count) {
  if (progress_.Add(count) && owner_) owner_->SetStatus(statusText_, progress_.Percent(), false, true);
}

void BaseRetrieveTask::Notify(WORD code, WORD, LPARAM value) {
  if (code != kNotifyReindexed) return;
  const auto& renumbering = *reinterpret_cast<const BigArray<long>*>(value);
  // A position of -1 marks an article already gone and must not be used as an index into the map.
  if (position_ >= 0) position_ = renumbering.At(position_);
  for (Request& request : asked_)
    if (request.position >= 0) request.position = renumbering.At(request.position);
}
