// Purging one article database by its group's properties, and compacting its data file.
//
// A compaction replaces two files, and no rename does that at once. Its order makes every
// moment recoverable: the new index is written as "TID" before the new data file "TDA" is
// complete, and committing the index is the commit point. So a TDA file with a TID file beside
// it belongs to a compaction that never committed (both go), and a TDA file alone holds the
// data the committed index names (it replaces the DAT file), unless it lacks texts the index
// names: then it is damaged and set aside, and the DAT file stays. RecoverArticleFiles does
// that before a database's files are opened.

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "foundation/damaged_file.h"
#include "foundation/file_transaction.h"
#include "foundation/filename.h"
#include "foundation/ini_paths.h"
#include "foundation/xerror.h"
#include "platform/win/write_fault_test_hook.h"
#include "store/abs_date.h"
#include "store/article_file.h"
#include "store/compaction_copy.h"
#include "store/counted_set.h"
#include "store/database_write_error.h"
#include "store/purge_rules.h"
#include "store/record_remover.h"
#include "toolkit/progress_dlg.h"

namespace {


std::string HomeFile(std::uint32_t id, const char* extension) {
  return HomePath(FormatArticleFileName(id, extension).c_str());
}

bool Exists(const std::string& path) { return Filename(path.c_str()).PathKind() != 0; }

// Renames the committed data file over the old one.
void InstallCompactedData(std::uint32_t id) {
  const std::string tda = HomeFile(id, "TDA");
  const std::string dat = HomeFile(id, "DAT");
  if (!FileChangeAllowed()) ThrowDatabaseWriteError(kLocRecordFileWrite, dat, EIO);
  if (std::rename(tda.c_str(), dat.c_str()) != 0) ThrowDatabaseWriteError(kLocRecordFileWrite, dat, errno);
}

// The head blocks of the texts the index names; none when there is no index to name them.
std::vector<std::uint32_t> TextHeads(const std::string& indexPath) {
  std::vector<std::uint32_t> heads;
  if (!Exists(indexPath)) return heads;
  ArticleIndexFile index(indexPath);
  ArticleRec record;
  if (!index.Read(0, record)) return heads;
  const auto count = std::min<std::uint32_t>(ArticleFileHeader::FromRecord(record).RecordCount,
                                             static_cast<std::uint32_t>(index.GetCount()));
  for (std::uint32_t i = 1; i < count; ++i)
    if (index.Read(static_cast<LONG>(i), record)) heads.push_back(record.TextBlock);
  return heads;
}

}  // namespace

void RecoverArticleFiles(std::uint32_t id) {
  const std::string tda = HomeFile(id, "TDA");
  if (!Exists(tda)) return;
  const std::string tid = HomeFile(id, "TID");
  if (Exists(tid)) {
    std::remove(tda.c_str());
    std::remove(tid.c_str());
    return;
  }
  if (CopyHoldsBlocks(tda, TextHeads(HomeFile(id, "IDX"))))
    InstallCompactedData(id);
  else
    SetAsideDamagedFile(tda);
}

bool ArticleFile::Purge(ProgressDlg& dialog) {
  const std::uint32_t n = GetCount();
  if (n == 0) return false;
  OpenFiles();
  BigArray<ArticleRec> records(n + 1);
  if (!ReadAllRecords(records)) return false;
  const PurgeRules rules(GetGroupProps(true), AbsDate::GetCurrentGmt().GetGmtSeconds());
  RecordRemover remover(records, n);
  for (std::uint32_t p = 0; p < n; ++p) {
    ArticleRec& record = records[p + 1];
    PurgeRules::Verdict verdict = PurgeRules::kKeep;
    if (!kept.Test(p)) {
      const PurgeRules::Article article{unread.Test(p), threads.GetState(p),
                                        markedBodies.Test(p) || markedFiles.Test(p),
                                        (record.Flags & kArticleGoneFromServer) != 0};
      verdict = rules.Judge(record, article);
    }
    if (verdict == PurgeRules::kDeleteBody) {
      const ArticleRec old = record;
      if (DropBody(record)) remover.Changes().bodies.push_back(old);
    }
    if (verdict == PurgeRules::kDelete)
      remover.Remove(p);
    else
      remover.Keep(p);
    dialog.AddDone(1);
  }
  if (remover.Removed() > 0) {
    RemoveRecords(records, n, remover.Removed(), remover.Map(), remover.Changes());
    return true;
  }
  if (!remover.Changes().bodies.empty()) {
    RewriteIndex(records);
    ApplyDataChanges(remover.Changes());
    owner.NotifyViews(kNotifyAllChanged, 0, 0);
  }
  return false;
}

void ArticleFile::Compact(ProgressDlg& dialog) {
  const std::uint32_t n = GetCount();
  if (n == 0) return;
  OpenFiles();
  BigArray<ArticleRec> records(n + 1);
  if (!ReadAllRecords(records)) return;
  // The TID file exists before the TDA file, so that a TDA file never stands alone before the
  // commit point.
  FileTransaction<ArticleIndexFile> indexTransaction(FormatArticleFileName(id, "TID").c_str());
  ArticleIndexFile newIndex(indexTransaction.GetTempPath());
  CompactionCopy newData(GetTdaName());
  {
    BlkFile target(newData.Path());
    for (std::uint32_t p = 0; p < n; ++p) {
      if (dialog.cancelled) return;
      ArticleRec& record = records[p + 1];
      IStreamFile reader(*data, record.TextBlock);
      DWORD footprint = 0;
      record.TextBlock = CopyRecord(reader, target, footprint);
      dialog.AddDone(static_cast<LONG>(footprint));
    }
    target.Flush();
  }
  SyncFileToDisk(kLocRecordFileWrite, newData.Path());
  WriteIndexFile(newIndex, records);
  newIndex.Close();
  index.reset();
  data.reset();
  try {
    indexTransaction.Commit(GetIdxName(), nullptr);
  } catch (...) {
    OpenFiles();
    throw;
  }
  newData.Release();
  InstallCompactedData(id);
  OpenFiles();
  dirty = false;
}

DWORD ArticleFile::GetDataStats(DWORD& size, DWORD& used, DWORD& needed) {
  if (!data) {
    size = used = needed = 0;
    return 0;
  }
  return data->GetStats(size, used, needed);
}
