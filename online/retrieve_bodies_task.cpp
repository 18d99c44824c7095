/*
 * Walks a set of list positions and writes each article's text from the server into the store.
 * NextArticle picks the position, CreateStream opens a writer for it, OnData fills it, and
 * FinishArticle or Abort gives the writer back to the list. The stream owns the writer until
 * TakeWriter moves it out.
 */
#include "online/retrieve_bodies_task.h"

#include "foundation/resource_string.h"

namespace {

constexpr int kFinishedBodies = 4488;
constexpr int kRetrievingBody = 4490;

}  // namespace

// An article renumbered away while its reply was on the way has no writer: its text is dropped.
void BodyTaskStream::OnLinePiece(std::string& piece, bool last) {
  if (!writer_) return;
  text_ += piece;
  // A line arriving in three pieces gets one CR LF and counts once as progress.
  if (last) {
    text_ += "\r\n";
    task_.AddProgress(1);
  }
}

int BodyTaskStream::OnData(const char* bytes, int count) {
  const int goOn = TaskStream::OnData(bytes, count);
  // The write does not depend on goOn: lines gathered in this call are stored whatever the base
  // returned.
  if (writer_ && !text_.empty()) {
    writer_->Write(text_.data(), static_cast<unsigned>(text_.size()));
    text_.clear();
  }
  return goOn;
}

RetrieveBodiesTask::RetrieveBodiesTask(DocMgr& manager, const DocId& list, const SetN& positions, bool priority)
    : BaseRetrieveTask(manager, list, true, priority, kFinishedBodies),
      set_(manager, list, positions),
      total_(positions.Count()) {}

RetrieveBodiesTask::~RetrieveBodiesTask() {
  try {
    Abort();
    GetList()->ClearWaiting(set_);
  } catch (...) {
    // A task is dropped from destructors and message handlers: nothing may escape here.
  }
}

void RetrieveBodiesTask::Abort() {
  if (!stream_) return;
  // Moved out first, so stream_ is already empty if the list throws, and a second Abort does
  // nothing.
  std::unique_ptr<BodyTaskStream> stream = std::move(stream_);
  GetList()->AbortBodyWrite(Position(), stream->TakeWriter());
}

BaseRetrieveTask::Advance RetrieveBodiesTask::NextArticle(long& position, std::string& statusText) {
  // Counted before the search, so the first article of three shows as 1 of 3.
  ++count_;
  statusText = FormatResourceString(kRetrievingBody, GroupName().c_str(), static_cast<unsigned long>(count_),
                                    static_cast<unsigned long>(total_));
  position = set_.Next();
  return position >= 0 ? kFromServer : kNoneLeft;
}

TaskStream& RetrieveBodiesTask::CreateStream() {
  stream_ = std::make_unique<BodyTaskStream>(*this, GetList()->OpenBodyWriter(Position()));
  return *stream_;
}

void RetrieveBodiesTask::FinishArticle() {
  std::unique_ptr<BodyTaskStream> stream = std::move(stream_);
  if (stream) GetList()->FinishBodyWrite(Position(), stream->TakeWriter());
}

void RetrieveBodiesTask::MarkUnavailable() { GetList()->FinishBodyWrite(Position(), nullptr); }
