// Saving the binary attachments of articles: each file's parts are fed in order into one
// uudecoder, from the stored bodies during idle time or fetched with "ARTICLE"; each file
// written is named in its parts' articles and, when asked, handed to the main window to launch.
#pragma once

#include <memory>

#include "foundation/stream_file.h"
#include "online/base_retrieve_task.h"
#include "online/binary_task_stream.h"
#include "online/retrieve_files_info.h"

// The main window's message that runs the deferred action of a written file; lParam a new
// RetrieveFilesInfo with that file's entries, which the window deletes.
constexpr UINT WM_FILE_SAVED = WM_USER + 18;

class RetrieveFilesTask : public BaseRetrieveTask {
 public:
  RetrieveFilesTask(DocMgr& manager, const DocId& list, bool needsConnection, bool launch, RetrieveFilesInfo info);
  // A file still being written is incomplete: it is deleted.
  ~RetrieveFilesTask() override;

  TaskStream& CreateStream() override;
  void MarkUnavailable() override;
  void FinishArticle() override;
  std::uint32_t ReceivedCount() const override { return decoder_ ? decoder_->LineCount() : 0; }
  bool FeedLocalData() override;
  // The work order follows the list's renumberings with the current article.
  void Notify(WORD code, WORD detail, LPARAM value) override;

 protected:
  Advance NextArticle(long& position, std::string& statusText) override;

 private:
  // The current file cannot be saved: its partial output goes, the user is told, and the entry
  // index moves to the file's last part.
  void GiveUpFile();
  void SkipToFileEnd();
  BinaryTaskStream& Decoder();

  bool launch_;
  RetrieveFilesInfo info_;
  int entry_ = -1;
  int fileParts_ = 0;
  int fileStart_ = 0;
  bool fileEnded_ = true;
  int fileNumber_ = 0;
  int fileCount_ = 0;
  std::unique_ptr<BinaryTaskStream> decoder_;
  std::unique_ptr<IStreamFile> reader_;
};
