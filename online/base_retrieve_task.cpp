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
  return GroupName();
}

BaseRetrieveTask::Advance BaseRetrieveTask::AdvanceArticle() {
  askedById_ = false;
  Advance r = NextArticle(position_, statusText_);
  if (r != kNoneLeft) {
    std::uint16_t lines = 0;
    number_ = position_ < 0 ? 0 : GetList()->GetNumberAndLines(position_, lines);
    if (number_ == 0) r = kNoneLeft;
    progress_.SetTotal(lines + kHeadLines);
  }
  if (r != kNoneLeft) {
    owner_->SetStatus(statusText_, 0, false, false);
  } else if (logOnly_) {
    owner_->Log(ResourceString(static_cast<unsigned>(finishMessage_)));
  } else {
    owner_->SetStatusMsg(finishMessage_, -1, true, false);
  }
  return r;
}

void BaseRetrieveTask::AddProgress(std::uint32_t count) {
  if (progress_.Add(count) && owner_) owner_->SetStatus(statusText_, progress_.Percent(), false, true);
}

void BaseRetrieveTask::Notify(WORD code, WORD, LPARAM value) {
  if (code == kNotifyReindexed && position_ >= 0)
    position_ = reinterpret_cast<const BigArray<long>*>(value)->At(position_);
}
