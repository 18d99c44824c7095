// A check of the POP3 mailbox (task kind 5): decides which messages are new, which are fetched
// whole or in part, which are deleted and which stay, remembers those that stay in
// "mailuids.dat", and files each fetched message through the mail filters. The POP3 dialogue
// asks it at fixed points what to send next.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_transaction.h"
#include "online/mail_task_stream.h"
#include "online/percent_counter.h"
#include "online/task.h"

class TaskMgrX;

// The WM_USER+22 message of new mail: wParam the count.
constexpr UINT WM_NEWMAIL = WM_USER + 22;

// Posts WM_USER+22 with the count to the main window and answers the text that tells it.
std::string CheckMailResultText(unsigned count);

class CheckMailTask : public Task {
 public:
  static constexpr char kUidsFile[] = "mailuids.dat";
  static constexpr std::uint16_t kMaxMessages = 1000;
  enum Action { kRetrieve = 0, kTopLines = 1, kDelete = 2, kNothingLeft = 3 };
  enum ListOutcome { kFetchNow = 0, kSendUidl = 1, kScanHeaders = 2 };

  // The connection is the POP3 slot's, whose queue holds the task.
  CheckMailTask(DocMgr& manager, TaskMgrX& connection, bool automatic);
  ~CheckMailTask() override;
  void Abort() override { aborted = true; }

  bool OnStat(const std::string& reply);
  TaskStream& BeginList();
  std::uint32_t LinesReceived() const { return stream.LineCount(); }
  ListOutcome EndList();
  TaskStream& BeginUidl();
  void EndUidl();
  void BeginScan();
  bool NextTopNumber(unsigned& number) const;
  TaskStream& BeginTop();
  void EndTop();
  Action NextRetrieve(unsigned& number);
  TaskStream& BeginRetrieve();
  bool EndRetrieve(unsigned& number);

 private:
  enum ReadMode { kList, kUidl, kTop, kRetr };
  struct Message {
    std::uint16_t state;
    std::uint32_t size;
    std::uint16_t number;
    std::string id;  // empty: no usable id
  };
  class Stream : public MailTaskStream {
   public:
    Stream(CheckMailTask& task, DocMgr& manager, TaskMgrX& connection)
        : MailTaskStream(manager, &connection), task(task) {}

   protected:
    void OnLine(std::string& line) override;
    // Only a message's text is kept whole; an over-long line of a list is dropped.
    void OnLinePiece(std::string& piece, bool last) override;

   private:
    CheckMailTask& task;
  };

  // Starts the bound of the reply about to come: lines for a list, bytes for a message.
  void BoundReply(std::uint64_t lines, std::uint64_t bytes);
  // Counts received text against the bound; a reply that goes beyond it throws.
  void CountReply(std::size_t length, bool lineEnds);
  void OnListLine(const std::string& line);
  void OnUidlLine(const std::string& line);
  void OnTopLine(const std::string& line);
  void OnRetrText(std::string& text, bool lineEnds);
  void MatchKnownIds();
  void CountToFetch();
  void RememberId(const Message& message);
  // Commits or removes "mailuids.dat" at the end of the check; a failure is reported.
  void FinishUidsFile();
  void ShowStatus(bool noLog);
  bool LeaveOnServer() const;

  TaskMgrX& connection;
  Stream stream;
  ReadMode mode = kList;
  std::vector<Message> table;
  std::size_t capacity = 0;
  unsigned long statCount = 0;
  std::uint64_t replyLines = 0;
  std::uint64_t replyBytes = 0;
  std::uint64_t lineBound = 0;
  std::uint64_t byteBound = 0;
  std::uint16_t toFetch = 0;
  std::size_t cursor = 0;
  std::uint16_t fetched = 0;
  std::string statusText;
  PercentCounter progress;
  bool anyLong = false;
  std::size_t uidlCursor = 0;
  std::unique_ptr<FileTransaction<CheckMailTask>> uidsTransaction;
  std::ofstream uidsOut;
  bool automatic;
  bool idsProcessed = false;
  bool completed = false;
  bool uidlMode = true;
  std::size_t scanIndex = 0;
  bool idFound = false;
  bool aborted = false;
};
