/*
 * Rewrites the outbox data file by copying just the texts that the index names, and settles a
 * rewrite that was cut short. Compact gives the records their new heads in memory, commits the new
 * index, and then has RecoverOutBoxFiles move the data copy into place, the same step a restart
 * after a crash would take.
 */
#include <cstdio>
#include <sys/stat.h>

#include <vector>

#include "foundation/big_array.h"
#include "foundation/damaged_file.h"
#include "foundation/file_transaction.h"
#include "foundation/ini_paths.h"
#include "foundation/stream_file.h"
#include "foundation/xerror.h"
#include "platform/win/write_fault_test_hook.h"
#include "store/compaction_copy.h"
#include "store/database_write_error.h"
#include "store/out_box.h"
#include "store/out_box_files.h"
#include "toolkit/progress_dlg.h"

// A compaction writes "outidx.tmp" before "outdat.tmp" exists and commits the index before the
// data, so a data copy found without an index copy beside it is the committed one, unless it
// lacks texts the index names.
namespace {

bool Exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

}  // namespace

void RecoverOutBoxFiles() {
  const std::string dataCopy = HomePath(kOutBoxDataTempName);
  if (!Exists(dataCopy)) return;
  const std::string indexCopy = HomePath(kOutBoxIndexTempName);
  if (Exists(indexCopy)) {
    // The data copy is removed first. If a crash left it without the index copy, the next recovery
    // would take it for a committed one.
    std::remove(dataCopy.c_str());
    std::remove(indexCopy.c_str());
    return;
  }
  std::vector<std::uint32_t> heads;
  {
    OutBoxIndexFile index(HomePath(kOutBoxIndexName));
    OutBoxRec record;
    for (LONG i = 0; i < index.GetCount(); ++i)
      if (index.Read(i, record)) heads.push_back(record.head);
  }
  if (!CopyHoldsBlocks(dataCopy, heads))
    SetAsideDamagedFile(dataCopy);
  else if (FileChangeAllowed())
    std::rename(dataCopy.c_str(), HomePath(kOutBoxDataName).c_str());
}

void OutBox::Compact(ProgressDlg& progress) {
  const LONG count = GetCount();
  if (count == 0) return;
  BigArray<OutBoxRec> records(static_cast<std::uint32_t>(count));
  if (!index.ReadAll(0, records.Items())) return;
  FileTransaction<OutBoxRec> indexTransaction(kOutBoxIndexTempName);
  OutBoxIndexFile newIndex(indexTransaction.GetTempPath());
  CompactionCopy newData(HomePath(kOutBoxDataTempName));
  {
    BlkFile target(newData.Path());
    for (LONG i = 0; i < count; ++i) {
      // Cancelling leaves both real files as they were, since only copies have been written so
      // far.
      if (progress.cancelled) return;
      OutBoxRec& record = records[static_cast<std::uint32_t>(i)];
      IStreamFile reader(data, record.head);
      DWORD footprint = 0;
      record.head = CopyRecord(reader, target, footprint);
      progress.AddDone(static_cast<LONG>(footprint));
    }
    target.Flush();
  }
  // The copied texts must be on disk before an index with their new heads is committed.
  SyncFileToDisk(kLocRecordFileWrite, newData.Path());
  newIndex.WriteAndTruncate(0, records.Items(), count);
  newIndex.Close();
  index.Close();
  data.Close();
  try {
    indexTransaction.Commit(HomePath(kOutBoxIndexName), nullptr);
  } catch (...) {
    // The old index and data still belong together here, so both are opened again before the error
    // goes on.
    index.Open(HomePath(kOutBoxIndexName));
    data.Open(HomePath(kOutBoxDataName));
    throw;
  }
  newData.Release();
  // The commit has used up the index copy, so recovery finds the data copy alone and renames it
  // over the old data file.
  RecoverOutBoxFiles();
  index.Open(HomePath(kOutBoxIndexName));
  data.Open(HomePath(kOutBoxDataName));
  NotifyViews(kNotifyAllChanged, 0, 0);
}
