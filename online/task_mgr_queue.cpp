// The entry points by which documents and commands queue online work.
#include <functional>

#include "online/new_articles_task.h"
#include "online/new_groups_task.h"
#include "online/post_article_task.h"
#include "online/retrieve_bodies_task.h"
#include "online/retrieve_files_task.h"
#include "online/task_mgr.h"

namespace {

// The task is built and queued, or the exception shown and false answered.
bool BuildAndQueue(TaskMgr& mgr, const std::function<int()>& slot, const std::function<std::unique_ptr<Task>()>& build) {
  std::unique_ptr<Task> task;
  int chosen = TaskMgr::kNewsSlot;
  try {
    task = build();
    // The slot is asked for only after the task is built, so a constructor that throws leaves
    // nothing chosen and nothing queued.
    chosen = slot();
  } catch (...) {
    mgr.ReportTaskStartError(CurrentExceptionText());
    return false;
  }
  // This call stands outside the try block: an exception from queueing reaches the caller instead
  // of being shown as a start error.
  return mgr.QueueOnSlot(chosen, std::move(task));
}

int NewsSlot() { return TaskMgr::kNewsSlot; }

}  // namespace

bool TaskMgr::QueueNewGroupsTask(bool forceFullList, int mergeMode) {
  // The server check comes first, so that a task is not even built when it fails; the false answer
  // then comes without ReportTaskStartError.
  if (!CheckNewsServerSet()) return false;
  return BuildAndQueue(*this, NewsSlot, [&] { return std::make_unique<NewGroupsTask>(*GetManager(), forceFullList, mergeMode); });
}

bool TaskMgr::QueueNewArticlesTask(int mode, const SetN& records) {
  if (!CheckNewsServerSet()) return false;
  return BuildAndQueue(*this, NewsSlot, [&] { return std::make_unique<NewArticlesTask>(*GetManager(), mode, records); });
}

bool TaskMgr::QueueRetrieveBodiesTask(const DocId& list, const SetN& positions, bool priority) {
  if (!CheckNewsServerSet()) return false;
  // The slot callback runs inside BuildAndQueue's try block, so an error in choosing a retrieve
  // slot is reported just like one in building the task.
  return BuildAndQueue(
      *this, [&] { return ChooseRetrieveSlot(priority); },
      [&] { return std::make_unique<RetrieveBodiesTask>(*GetManager(), list, positions, priority); });
}

bool TaskMgr::QueueRetrieveFilesTask(const DocId& list, bool needsServer, bool launch, RetrieveFilesInfo info) {
  // Work that needs no server skips the check and goes to the idle slot, so it can be queued with
  // no news server set.
  if (needsServer && !CheckNewsServerSet()) return false;
  // The build callback moves info into the task and so may run only once; BuildAndQueue calls it a
  // single time.
  return BuildAndQueue(
      *this, [&] { return needsServer ? static_cast<int>(kNewsSlot) : static_cast<int>(kIdleSlot); },
      [&] { return std::make_unique<RetrieveFilesTask>(*GetManager(), list, needsServer, launch, std::move(info)); });
}

bool TaskMgr::QueuePostArticleTask(LONG index) {
  if (!CheckNewsServerSet()) return false;
  return BuildAndQueue(*this, NewsSlot, [&] { return std::make_unique<PostArticleTask>(*GetManager(), index); });
}

bool TaskMgr::QueueSendMailTask(LONG index) {
  if (!CheckMailServerSet()) return false;
  return BuildAndQueue(
      *this, [] { return static_cast<int>(TaskMgr::kMailSlot); },
      [&] { return std::make_unique<SendMailTask>(*GetManager(), index); });
}
