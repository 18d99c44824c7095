/*
 * Steps through the entries of info_ and feeds the parts of each file, in order, through one
 * decoder into an attachment file. NextArticle chooses the next part and its source: the stored
 * body, which FeedLocalData reads, or the server. FinishArticle then moves the decoder to the next
 * section or, after the last part, closes the file and records its path. A part that cannot be had
 * makes GiveUpFile drop the whole file and jump to its last entry. fileEnded_ tells NextArticle
 * that the following entry begins a new file.
 */
#include "online/retrieve_files_task.h"

#include "foundation/app_services.h"
#include "foundation/resource_string.h"
#include "online/task_mgr_x.h"
#include "platform/framework/window.h"

namespace {

constexpr int kFinishedFiles = 4489;
constexpr int kNoAttachment = 4491;
constexpr int kSavingFile = 4492;
constexpr int kIncompleteFile = 4584;
constexpr unsigned kReadPiece = 512;

}  // namespace

RetrieveFilesTask::RetrieveFilesTask(DocMgr& manager, const DocId& list, bool needsConnection, bool launch,
                                     RetrieveFilesInfo info)
    : BaseRetrieveTask(manager, list, needsConnection, false, kFinishedFiles), launch_(launch), info_(std::move(info)) {
  info_.list = list;
  fileCount_ = info_.CountFiles();
}

void RetrieveFilesTask::Notify(WORD code, WORD detail, LPARAM value) {
  BaseRetrieveTask::Notify(code, detail, value);
  // The entries not yet reached hold positions too, so the whole work order is renumbered, not
  // just the current article.
  if (code == kNotifyReindexed) info_.Renumber(*reinterpret_cast<const BigArray<long>*>(value));
}

RetrieveFilesTask::~RetrieveFilesTask() {
  try {
    reader_.reset();
    decoder_.reset();
    GetList()->ClearWaiting(info_.GetArticleSet());
  } catch (...) {
    // A task is dropped from destructors and message handlers: nothing may escape here.
  }
}

BinaryTaskStream& RetrieveFilesTask::Decoder() {
  // Created on first use and then shared by all files of the task. The callback may hold this
  // because the task owns the decoder.
  if (!decoder_)
    decoder_ = std::make_unique<BinaryTaskStream>(GetList()->GetGroupProps(true).GetAttachmentDir(), [this] { AddProgress(1); });
  return *decoder_;
}

TaskStream& RetrieveFilesTask::CreateStream() { return Decoder(); }

BaseRetrieveTask::Advance RetrieveFilesTask::NextArticle(long& position, std::string& statusText) {
  for (;;) {
    // entry_ starts at -1 and rests on the last part of a file given up, so the increment lands on
    // the right entry in both cases.
    if (++entry_ >= static_cast<int>(info_.entries.size())) return kNoneLeft;
    // With parts 4, 5 (last) and 8 (last), the third call sets fileStart_ to 2, fileParts_ to 1
    // and fileNumber_ to 2.
    if (fileEnded_) {
      fileStart_ = entry_;
      fileParts_ = info_.CountFileParts(entry_);
      ++fileNumber_;
    }
    const std::uint32_t entry = info_.entries[static_cast<std::size_t>(entry_)];
    fileEnded_ = (entry & RetrieveFilesInfo::kLastPart) != 0;
    const std::uint32_t part = entry & RetrieveFilesInfo::kPositionMask;
    const bool stored = part != RetrieveFilesInfo::kMissingPart && GetList()->IsBodyComplete(part);
    // A part nobody has, or one only the server has while this task has no server.
    if (part == RetrieveFilesInfo::kMissingPart || (!stored && !NeedsConnection())) {
      GiveUpFile();
      continue;
    }
    position = static_cast<long>(part);
    statusText = FormatResourceString(kSavingFile, GroupName().c_str(), fileNumber_, fileCount_, entry_ - fileStart_ + 1,
                                      fileParts_);
    if (stored) {
      reader_ = GetList()->OpenBody(position);
      if (reader_) return kStoredLocally;
    }
    return kFromServer;
  }
}

bool RetrieveFilesTask::FeedLocalData() {
  if (!reader_) return false;
  char piece[kReadPiece];
  const unsigned n = reader_->Read(piece, kReadPiece);
  // At most 512 bytes are decoded per call; false means that the body is used up or the decoder
  // wants no more.
  return n > 0 && Decoder().OnData(piece, static_cast<int>(n)) != 0;
}

void RetrieveFilesTask::FinishArticle() {
  reader_.reset();
  if (!fileEnded_) {
    Decoder().NextSection();
    return;
  }
  std::string path;
  const bool written = Decoder().Finish(path) == 0;
  // entry_ is the file's last part here, so the range covers every part; a null path is recorded
  // when no file was written.
  for (int i = fileStart_; i <= entry_; ++i) {
    const std::uint32_t part = info_.entries[static_cast<std::size_t>(i)] & RetrieveFilesInfo::kPositionMask;
    GetList()->SetAttachmentFile(static_cast<long>(part), written ? path.c_str() : nullptr);
  }
  if (written && launch_) {
    auto* file = new RetrieveFilesInfo(info_, fileStart_);
    TWindow* main = GetMainWindow();
    // The window takes ownership only if the message was posted; otherwise the copy is deleted
    // here.
    if (!main || !main->GetHandle() || !PostMessage(main->GetHandle(), WM_FILE_SAVED, 0, reinterpret_cast<LPARAM>(file)))
      delete file;
  }
  if (!written) {
    SetLogOnly();
    const std::uint32_t first = info_.entries[static_cast<std::size_t>(fileStart_)] & RetrieveFilesInfo::kPositionMask;
    Owner()->SetStatus(FormatResourceString(kNoAttachment, GetList()->GetItem(first, first + 1).subject), -1, true, false);
  }
}

void RetrieveFilesTask::MarkUnavailable() {
  // The whole file is settled, including the parts after the current one, since they will not be
  // requested any more.
  for (int i = fileStart_; i < fileStart_ + fileParts_; ++i) {
    const std::uint32_t part = info_.entries[static_cast<std::size_t>(i)] & RetrieveFilesInfo::kPositionMask;
    if (part != RetrieveFilesInfo::kMissingPart) GetList()->FinishBodyWrite(static_cast<long>(part), nullptr);
  }
  GiveUpFile();
}

void RetrieveFilesTask::GiveUpFile() {
  reader_.reset();
  Decoder().Abort();
  SetLogOnly();
  // Without a first article there is no subject to look up, so the message then carries an empty
  // one.
  const std::uint32_t first = info_.entries[static_cast<std::size_t>(fileStart_)] & RetrieveFilesInfo::kPositionMask;
  const std::string subject =
      first == RetrieveFilesInfo::kMissingPart ? std::string() : std::string(GetList()->GetItem(first, first + 1).subject);
  Owner()->SetStatus(FormatResourceString(kIncompleteFile, subject.c_str()), -1, true, false);
  SkipToFileEnd();
}

void RetrieveFilesTask::SkipToFileEnd() {
  // A file starting at 3 with 4 parts leaves entry_ at 6, and NextArticle goes on with 7. The flag
  // must be set by hand, because the part that failed may have been a middle one.
  entry_ = fileStart_ + fileParts_ - 1;
  fileEnded_ = true;
}
