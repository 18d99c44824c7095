// One unit of online work in a connection's queue: fetch a group list, new headers or bodies,
// post an article, send a mail, check the mailbox. A task holds what its dialogue needs between
// socket events; it never talks to the socket itself.
#pragma once

#include "platform/win/windows.h"
#include "store/docmgr/doc_id.h"

class Task {
 public:
  // The kinds, by which a connection chooses the starter of a task.
  enum Kind : WORD { kNewGroups, kNewArticles, kRetrieve, kPost, kSendMail, kCheckMail };

  Task(WORD kind, bool needsConnection) : kind_(kind), needsConnection_(needsConnection) {}
  virtual ~Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  // The task is being dropped after a failure, a stop or a disconnect: release what it holds.
  virtual void Abort() {}
  // After a failure of the item under way (one group of many): gives that item up and answers
  // true when the task goes on with its next one, on a new connection.
  virtual bool SkipFailedItem() { return false; }
  // Replies to commands already sent are still to come (requests sent ahead).
  virtual bool HasRepliesPending() const { return false; }
  // Bytes the socket has just sent for this task.
  virtual void OnSendProgress(int bytes) { (void)bytes; }
  // A body retrieval asked for with priority; such a task never opens a second news connection
  // for a later priority request.
  virtual bool IsPriorityRetrieveTask() const { return false; }
  // The task works, or is still to work, on the article list (compared by its database id): the
  // group must not be deleted under it, or the task would write the deleted group's files again.
  virtual bool HoldsArticleList(const DocId& list) const { (void)list; return false; }

  WORD GetKind() const { return kind_; }
  // False only for work that needs no server (attachments decoded from stored bodies).
  bool NeedsConnection() const { return needsConnection_; }

 private:
  WORD kind_;
  bool needsConnection_;
};
