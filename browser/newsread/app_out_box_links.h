// The outbox's way to the task manager while the application lives.
#pragma once

#include "store/out_box_links.h"

class TaskMgr;

class AppOutBoxLinks : public OutBoxLinks {
 public:
  explicit AppOutBoxLinks(TaskMgr& tasks) : tasks(tasks) {}

  bool CheckMailServerSet() override;
  bool CheckNewsServerSet() override;
  bool QueueSendMailTask(LONG index) override;
  bool QueuePostArticleTask(LONG index) override;
  // No compose window exists yet to show or edit an outbox message.
  bool IsMsgWinOpen(DWORD) override { return false; }
  void OpenMsgWin(DWORD, LONG, bool, Ptr<MsgFields>, Ptr<TextBuf>) override {}

 private:
  TaskMgr& tasks;
};
