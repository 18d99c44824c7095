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
  // Through the compose windows.
  bool IsMsgWinOpen(DWORD outboxId) override;
  void OpenMsgWin(DWORD outboxId, LONG index, bool mail, Ptr<MsgFields> fields, Ptr<TextBuf> text) override;

 private:
  TaskMgr& tasks;
};
