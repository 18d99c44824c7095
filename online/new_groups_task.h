// Fetching the group list: the complete "LIST", or "NEWGROUPS" since the last list, received
// into a new-groups buffer and merged into the group database.
#pragma once

#include <memory>

#include "online/task.h"
#include "online/task_stream.h"
#include "store/abs_date.h"
#include "store/group_file_view.h"
#include "store/new_groups_buf.h"

class TaskMgrX;

class NewGroupsTaskStream : public TaskStream {
 public:
  // The progress format is a message id with one %lu, the names so far.
  NewGroupsTaskStream(std::unique_ptr<NewGroupsBuf> buffer, TaskMgrX& connection, int progressFormat);
  NewGroupsBuf& Buffer() { return *buffer_; }

 protected:
  void OnLine(std::string& line) override;

 private:
  std::unique_ptr<NewGroupsBuf> buffer_;
  TaskMgrX& connection_;
  int progressFormat_;
};

class NewGroupsTask : public Task, public GroupFileView {
 public:
  NewGroupsTask(DocMgr& manager, bool force, int mergeMode)
      : Task(kNewGroups, true), GroupFileView(manager), force_(force), mergeMode_(mergeMode) {}

  // The command for the list wanted, with the request time taken now; the status line says
  // what is fetched.
  std::string Begin(TaskMgrX& connection);
  TaskStream& CreateStream(TaskMgrX& connection);
  std::uint32_t LinesReceived() const { return stream_ ? stream_->LineCount() : 0; }
  // The number of new groups.
  LONG Merge();

 private:
  bool force_;
  int mergeMode_;
  AbsDate requestTime_;
  std::unique_ptr<NewGroupsTaskStream> stream_;
};
