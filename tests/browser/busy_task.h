// A task that, once started, stays the current task of its connection and sends nothing: the
// task manager then has active tasks until its connections are stopped.
#pragma once

#include <memory>

#include "online/task.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"

class BusyTask : public Task {
 public:
  static constexpr WORD kKind = 150;
  BusyTask() : Task(kKind, false) {}
};

// Starts a busy task on the slot without a connection; the starter stays registered for the
// test program, no other task uses the kind.
inline bool StartBusyTask(int slot = TaskMgr::kIdleSlot) {
  static const bool registered = (TaskMgrX::RegisterTaskStarter(BusyTask::kKind, [](TaskMgrX&) {}), true);
  (void)registered;
  TaskMgr& tasks = GetTaskMgr();
  if (!tasks.QueueOnSlot(slot, std::make_unique<BusyTask>())) return false;
  tasks.HandleConnectionMsg(static_cast<WPARAM>(slot) | TaskMgr::kStartTask, 0);
  return tasks.HasActiveTasks(true);
}
