// What the outbox asks of its neighbours: the task manager queues the send-mail and post tasks
// and knows whether the servers are set, the compose windows open messages and say which are
// being edited. The application plugs in the one object that reaches them.
#pragma once

#include "foundation/ptr.h"
#include "foundation/text_buf.h"
#include "platform/win/windows.h"
#include "store/msg_fields.h"

class OutBoxLinks {
 public:
  virtual ~OutBoxLinks() = default;

  // Each tells the user when the server is missing.
  virtual bool CheckMailServerSet() = 0;
  virtual bool CheckNewsServerSet() = 0;
  // False when the task could not be queued (the user has already been told).
  virtual bool QueueSendMailTask(LONG index) = 0;
  virtual bool QueuePostArticleTask(LONG index) = 0;

  virtual bool IsMsgWinOpen(DWORD outboxId) = 0;
  virtual void OpenMsgWin(DWORD outboxId, LONG index, bool mail, Ptr<MsgFields> fields, Ptr<TextBuf> text) = 0;
};

// Not owned; null leaves every message closed and nothing queued.
void SetOutBoxLinks(OutBoxLinks* links);
OutBoxLinks* GetOutBoxLinks();
