// Getting new headers for a set of groups: for each group the dialogue sends "GROUP", this task
// decides the range with the group's article list, chooses "XOVER" or the six "XHDR" passes
// (and the optional list of the numbers the server still has, over the stored articles' range),
// asks a large "XOVER" range in pieces several at a time, so that the server prepares the next
// while the last is read, receives their lines into the group's new-header buffer with the progress on the status line,
// and hands the buffer to the merge.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/set_n.h"
#include "online/task.h"
#include "online/task_stream.h"
#include "store/article_list.h"
#include "store/group_file_view.h"
#include "store/list_set.h"
#include "store/new_articles_buf.h"

class TaskMgrX;

class NewArticlesTaskStream : public TaskStream {
 public:
  NewArticlesTaskStream(std::unique_ptr<NewArticlesBuf> buffer, TaskMgrX& connection);

  NewArticlesBuf& Buffer() { return *buffer_; }
  TaskMgrX& Connection() { return connection_; }
  void SetKind(WORD kind) { kind_ = kind; }
  // The numbers the current command asked for: a line about another number is dropped, and a
  // reply with more lines than the range holds fails.
  void SetRange(std::uint32_t from, std::uint32_t to);
  // total: headers to fetch; count: the group's estimated count; share: percent of the gauge
  // that the header commands take.
  void SetProgress(std::string statusText, std::uint32_t total, std::uint32_t count, std::uint32_t share);
  // Lines of the earlier replies of the same command, for the progress.
  void SetLinesBefore(std::uint32_t lines) { linesBefore_ = lines; }
  void ShowProgress(bool noLog);
  std::uint32_t Percent() const;

 protected:
  void OnLine(std::string& line) override;

 private:
  std::unique_ptr<NewArticlesBuf> buffer_;
  TaskMgrX& connection_;
  WORD kind_ = kPassXover;
  std::uint32_t from_ = 0;
  std::uint32_t to_ = 0;
  std::string statusText_;
  std::uint32_t total_ = 1;
  std::uint32_t count_ = 0;
  std::uint32_t linesBefore_ = 0;
  std::uint32_t share_ = 100;
  std::uint32_t lastPercent_ = 200;
};

class NewArticlesTask : public Task, public GroupFileView {
 public:
  NewArticlesTask(DocMgr& manager, int mode, const SetN& records);

  // Merges what the current group has received, so that a cut-off reply is not lost.
  void Abort() override;
  // The failed group merges what it received, as an abort does; the next group waits for the
  // new connection.
  bool SkipFailedItem() override;
  // The group under way and the groups still to come.
  bool HoldsArticleList(const DocId& list) const override;

  bool NextGroup();
  // A group is open whose "GROUP" is still to be sent.
  bool GroupPending() const { return step_ == kGroupOpen; }
  void GroupSent() { step_ = kGroupSent; }
  std::string GroupName() const;
  // After a "211" reply: true when headers are to be fetched; otherwise the group is finished.
  bool StartGroup(TaskMgrX& connection, std::uint32_t count, std::uint32_t first, std::uint32_t last);
  // The commands that start the current kind: one, or the first pieces of a large "XOVER" range
  // when the server takes commands ahead of their replies. The number list is asked for by
  // "LISTGROUP", which names every article, unless the server refused it; then by
  // "XHDR MESSAGE-ID", which every article has.
  std::vector<std::string> StartCommand(bool listGroup, bool mayPipeline);
  // The next pieces asked so that enough are under way; none once all are asked or refused.
  std::vector<std::string> AskMorePieces();
  // Replies still to come for the pieces asked.
  bool PiecesPending() const { return piecesPending_ != 0; }
  bool HasRepliesPending() const override { return piecesPending_ > 1; }
  // A piece was refused. Before any piece brought lines, the replies of the others are read and
  // dropped, and the range then goes to the "XHDR" passes; afterwards the answer is false.
  bool RefusePieces();
  bool PiecesRefused() const { return piecesRefused_; }
  // The lowest code of the command's success replies.
  WORD SuccessCode(bool listGroup) const { return kind_ == kPassServerNumbers && listGroup ? 210 : 220; }
  TaskStream& BeginCommand();
  // The current reply came to its end line.
  void ReplyEnded();
  bool EndCommand() const;
  // The kind that follows the current one: 0 is followed by 7, any other k by k + 1.
  void NextKind() { kind_ = kind_ == kPassXover ? kPassServerNumbers : kind_ + 1; }
  void SetKind(WORD kind) { kind_ = kind; }
  WORD Kind() const { return kind_; }
  std::uint32_t LinesReceived() const {
    if (piecesRefused_) return dropped_.LineCount();
    return stream_ ? stream_->LineCount() : 0;
  }
  // The current reply says the range holds no article.
  void PieceEmpty();
  // At most once per group.
  void FinishGroup(bool complete);

 private:
  // Shows and logs the older headers left on the server since the last report.
  void ReportOlderLeft(TaskMgrX& connection);
  std::string FormatCommand(bool listGroup) const;
  // The piece whose reply comes next has ended.
  void EndPiece();

  int mode_;
  ListSet groups_;
  ArticleListView groupView_;
  ArticleList* list_ = nullptr;
  std::uint32_t first_ = 0;
  std::uint32_t last_ = 0;
  // The part of first .. last that the stored articles take: the number list's range.
  std::uint32_t knownLow_ = 0;
  std::uint32_t knownHigh_ = 0;
  WORD kind_ = kPassXover;
  std::unique_ptr<NewArticlesTaskStream> stream_;
  // The pieces of a large "XOVER" range: the first number of the piece whose reply comes next,
  // the last number asked so far, the replies to come, the lines the answered ones brought.
  std::uint64_t pieceFrom_ = 0;
  std::uint64_t askedTo_ = 0;
  std::uint32_t piecesPending_ = 0;
  std::uint32_t pieceLines_ = 0;
  bool piecesRefused_ = false;
  // Takes the replies of the pieces asked after a refused one.
  TaskStream dropped_;
  bool checkKnownRange_ = false;
  bool finished_ = false;
  std::uint32_t reportedLeft_ = 0;
  // How far the current group has come: a failure while opening it or after its "GROUP" is
  // its own; one before (the connection's login) is not.
  enum GroupStep { kNoGroup, kGroupOpening, kGroupOpen, kGroupSent };
  GroupStep step_ = kNoGroup;
};
