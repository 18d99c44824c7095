// The body-retrieval family: a task over one group's article list that takes its articles one
// at a time, fetching each with "ARTICLE" or, for attachments, reading a stored body; the
// subclasses say which articles and where their text goes. A task whose articles all come from
// the server may ask for the next ones before the current reply has arrived: those requests
// wait in order and become the current article in turn.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "online/percent_counter.h"
#include "online/task.h"
#include "online/task_stream.h"
#include "store/article_list.h"

class TaskMgrX;

class BaseRetrieveTask : public Task, public ArticleListView {
 public:
  enum Advance { kNoneLeft = 0, kFromServer = 1, kStoredLocally = 2 };

  BaseRetrieveTask(DocMgr& manager, const DocId& list, bool needsConnection, bool priority, int finishMessage);

  bool IsPriorityRetrieveTask() const override { return priority_; }
  bool HoldsArticleList(const DocId& list) const override { return GetDocId() == list; }

  // Binds the task to the connection and locks the list; the group's name.
  std::string Begin(TaskMgrX& connection);
  // Taken once at the start: every article's status text names it.
  const std::string& GroupName() const { return groupName_; }
  // The next article becomes the current one: the oldest one asked for ahead, else the next of
  // the subclass's order.
  Advance AdvanceArticle();
  // The current article's command was sent before it became current.
  bool CurrentAsked() const { return currentAsked_; }
  // The command that asks for the current article.
  std::string CurrentCommand() const;
  // Takes up to n next articles of the order as ones asked for ahead, their records read
  // together, and appends their commands; none when the task asks one at a time or no article
  // is left.
  void AskAhead(std::size_t n, std::vector<std::string>& commands);
  // The current article is asked for again by its message-id, after those asked for ahead.
  std::string AskAgainById();
  std::size_t AskedAhead() const { return asked_.size(); }
  bool HasRepliesPending() const override { return currentAsked_ || !asked_.empty(); }
  void AddProgress(std::uint32_t count);
  // Follows the list's renumberings; -1 once the article is gone.
  void Notify(WORD code, WORD detail, LPARAM value) override;

  long Position() const { return position_; }
  std::uint32_t Number() const { return number_; }
  const std::string& StatusText() const { return statusText_; }
  // The current article was asked for by its message-id.
  bool AskedById() const { return askedById_; }

  virtual TaskStream& CreateStream() = 0;
  virtual void MarkUnavailable() = 0;
  virtual void FinishArticle() = 0;
  virtual std::uint32_t ReceivedCount() const = 0;
  // Hands the next piece of a stored body to the stream; false when it is used up.
  virtual bool FeedLocalData() = 0;
  // Every article comes from the server in the order asked, so later ones may be asked for early.
  virtual bool MayAskAhead() const { return false; }

 protected:
  // kNoneLeft, or the next article's position and the status text of its step.
  virtual Advance NextArticle(long& position, std::string& statusText) = 0;
  TaskMgrX* Owner() const { return owner_; }
  void SetLogOnly() { logOnly_ = true; }

 private:
  struct Request {
    long position;
    std::uint32_t number;
    std::uint16_t lines;
    bool byId;
    std::string statusText;
  };

  TaskMgrX* owner_ = nullptr;
  std::deque<Request> asked_;
  bool currentAsked_ = false;
  std::uint16_t progressLines_ = 0;  // the current article's line count
  bool orderEnded_ = false;
  long position_ = -1;
  std::uint32_t number_ = 0;
  bool priority_;
  bool logOnly_ = false;
  bool askedById_ = false;
  int finishMessage_;
  PercentCounter progress_;
  std::string statusText_;
  std::string groupName_;
};
