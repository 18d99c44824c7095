// Fetching the bodies of a set of articles of one group, each written into its record's stored
// text as it arrives.
#pragma once

#include <memory>

#include "foundation/stream_file.h"
#include "online/base_retrieve_task.h"
#include "store/list_set.h"

// Stores the received article with CR LF line ends and without the extra dots; an over-long
// line is stored whole from its pieces. The lines of each piece of data received are written
// together before OnData returns, so that their blocks reach the file in few calls and a
// failed write still ends the call that brought the text.
class BodyTaskStream : public TaskStream {
 public:
  BodyTaskStream(BaseRetrieveTask& task, std::unique_ptr<OStreamFile> writer)
      : task_(task), writer_(std::move(writer)) {}
  int OnData(const char* bytes, int count) override;
  std::unique_ptr<OStreamFile> TakeWriter() { return std::move(writer_); }

 protected:
  void OnLine(std::string& line) override { OnLinePiece(line, true); }
  void OnLinePiece(std::string& piece, bool last) override;

 private:
  BaseRetrieveTask& task_;
  std::unique_ptr<OStreamFile> writer_;
  std::string text_;  // lines of the current call not yet written
};

class RetrieveBodiesTask : public BaseRetrieveTask {
 public:
  RetrieveBodiesTask(DocMgr& manager, const DocId& list, const SetN& positions, bool priority);
  // The articles not fetched stop waiting for their bodies.
  ~RetrieveBodiesTask() override;

  void Abort() override;
  TaskStream& CreateStream() override;
  void MarkUnavailable() override;
  void FinishArticle() override;
  std::uint32_t ReceivedCount() const override { return stream_ ? stream_->LineCount() : 0; }
  bool FeedLocalData() override { return false; }
  bool MayAskAhead() const override { return true; }

 protected:
  Advance NextArticle(long& position, std::string& statusText) override;

 private:
  ListSet set_;
  std::unique_ptr<BodyTaskStream> stream_;
  std::uint32_t count_ = 0;
  std::uint32_t total_;
};
