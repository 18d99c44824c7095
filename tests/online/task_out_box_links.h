// The outbox's links for tests of the real posting and sending tasks: messages sent now go to the
// task manager's queues; nothing else is asked here.
#pragma once

#include "online/task_mgr.h"
#include "store/out_box_links.h"

class TaskOutBoxLinks : public OutBoxLinks {
 public:
  explicit TaskOutBoxLinks(TaskMgr& mgr) : mgr_(mgr) {}
  bool CheckMailServerSet() override { return true; }
  bool CheckNewsServerSet() override { return true; }
  bool QueueSendMailTask(LONG index) override { return mgr_.QueueSendMailTask(index); }
  bool QueuePostArticleTask(LONG index) override { return mgr_.QueuePostArticleTask(index); }
  bool IsMsgWinOpen(DWORD) override { return false; }
  void OpenMsgWin(DWORD, LONG, bool, Ptr<MsgFields>, Ptr<TextBuf>) override {}

 private:
  TaskMgr& mgr_;
};
