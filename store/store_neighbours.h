// What the message store asks of the task manager, the mail manager and the outbox. Those are
// built apart from the store; until they answer here, each call goes to a replaceable handler
// whose default says that nothing is running and that nothing could be queued.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/set_n.h"
#include "platform/win/windows.h"
#include "store/def_group_props.h"
#include "store/docmgr/doc_id.h"

class ProgressDlg;
class TWindow;

struct StoreNeighbours {
  // Online tasks are active (the posting slot included).
  std::function<bool()> hasActiveTasks;
  // New headers for the groups (record numbers of the group file); true when queued.
  std::function<bool(int kind, const SetN& records)> queueNewArticlesTask;
  // Bodies of the positions of one article list; true when queued.
  std::function<bool(const DocId& list, const SetN& positions, bool priority)> queueRetrieveBodiesTask;
  // A running or queued online task works on the article list.
  std::function<bool(const DocId& list)> isArticleListInUse;
  // A mail filter files messages into the folder.
  std::function<bool(const char* folder)> isFolderInUse;
  // The outbox data file's size, bytes in use and bytes needed after compaction.
  std::function<void(std::uint32_t& size, std::uint32_t& used, std::uint32_t& needed)> outBoxStats;
  // Compacts the outbox under the running compaction's progress dialog.
  std::function<void(ProgressDlg& progress)> outBoxCompact;
  // The group properties dialog on the record; true when the user chose OK.
  std::function<bool(DefGroupProps& props)> runGroupPropsDlg;
  // The progress dialogs of purge and compaction (the headless tests stand in for the user).
  std::function<std::unique_ptr<ProgressDlg>(TWindow* parent, DWORD templateId)> makeProgressDlg;
  // Free bytes on the file system of the home directory.
  std::function<std::uint64_t()> freeDiskSpace;
};

// The handlers in force; tests replace members and restore them with ResetStoreNeighbours.
StoreNeighbours& GetStoreNeighbours();
void ResetStoreNeighbours();

bool TaskMgrHasActiveTasks();
bool TaskMgrQueueNewArticlesTask(int kind, const SetN& records);
bool TaskMgrQueueRetrieveBodiesTask(const DocId& list, const SetN& positions, bool priority);
bool TaskMgrIsArticleListInUse(const DocId& list);
bool MailMgrIsFolderInUse(const char* folder);
void OutBoxGetStats(std::uint32_t& size, std::uint32_t& used, std::uint32_t& needed);
void OutBoxCompact(ProgressDlg& progress);
bool RunGroupPropsDlg(DefGroupProps& props);
std::unique_ptr<ProgressDlg> MakeProgressDlg(TWindow* parent, DWORD templateId);
std::uint64_t GetFreeDiskSpace();
