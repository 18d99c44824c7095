// Rewriting an article index whole, and deleting articles through such a rewrite. Memory is
// changed first and put back when the new index cannot be committed; stored texts are freed
// only once the new index is in place, so a failed commit never leaves an index naming blocks
// that were reused.
#include "foundation/file_transaction.h"
#include "store/article_file.h"
#include "store/record_remover.h"

ArticleFile::MemoryState ArticleFile::SaveMemoryState() const {
  return MemoryState{header, unread, markedBodies, markedFiles, threads, kept, waiting, unreadCount, dirty};
}

void ArticleFile::RestoreMemoryState(const MemoryState& state) {
  header = state.header;
  unread = state.unread;
  markedBodies = state.markedBodies;
  markedFiles = state.markedFiles;
  threads = state.threads;
  kept = state.kept;
  waiting = state.waiting;
  unreadCount = state.unreadCount;
  dirty = state.dirty;
}

bool ArticleFile::ReadAllRecords(BigArray<ArticleRec>& records) {
  const std::uint32_t n = GetCount();
  if (n == 0) return true;
  return index && records.Count() > n && index->ReadN(1, records.Items() + 1, static_cast<LONG>(n));
}

void ArticleFile::WriteIndexFile(FileArray<ArticleRec>& target, BigArray<ArticleRec>& records) {
  records[0] = header.ToRecord();
  target.WriteAndTruncate(0, records.Items(), static_cast<LONG>(header.RecordCount));
  SaveState(target);
  headerStale = false;
}

void ArticleFile::ReopenIndex() { index = std::make_unique<ArticleIndexFile>(GetIdxName()); }

void ArticleFile::RewriteIndex(BigArray<ArticleRec>& records) {
  OpenFiles();
  FileTransaction<ArticleIndexFile> transaction(FormatArticleFileName(id, "TID").c_str());
  {
    ArticleIndexFile tid(transaction.GetTempPath());
    WriteIndexFile(tid, records);
  }
  index.reset();
  try {
    // The data file's sync (started by the merge before its threading) and the new index's go
    // on together; the index goes live only once the blocks it names are on the disk.
    transaction.Commit(GetIdxName(), nullptr, [this] { FlushData(); });
  } catch (...) {
    ReopenIndex();
    throw;
  }
  ReopenIndex();
  dirty = false;
}

void ArticleFile::RewriteIndexOrRestore(BigArray<ArticleRec>& records, const MemoryState& before) {
  try {
    RewriteIndex(records);
  } catch (...) {
    RestoreMemoryState(before);
    throw;
  }
}

void ArticleFile::ApplyDataChanges(const DataChanges& changes) {
  if (!data || (changes.freed.empty() && changes.bodies.empty())) return;
  for (DWORD head : changes.freed) DeleteRecord(*data, head);
  for (const ArticleRec& record : changes.bodies) DeleteBodyText(record);
  FlushData();
}

void ArticleFile::RemoveRecords(BigArray<ArticleRec>& records, std::uint32_t count, std::uint32_t deleted,
                                BigArray<long>& map, const DataChanges& changes) {
  const MemoryState before = SaveMemoryState();
  header.RecordCount = count - deleted + 1;
  unread.Remap(map);
  markedBodies.Remap(map);
  markedFiles.Remap(map);
  threads.Remap(map);
  kept.Remap(map);
  UpdateUnreadCount();
  dirty = true;
  RewriteIndexOrRestore(records, before);
  waiting = RemapSet(map, waiting);
  ApplyDataChanges(changes);
  owner.NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
}

bool ArticleFile::DeleteArticles(const SetN& positions, bool alsoKept) {
  const std::uint32_t n = GetCount();
  if (n == 0) return false;
  BigArray<ArticleRec> records(n + 1);
  if (!ReadAllRecords(records)) return false;
  RecordRemover remover(records, n);
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!positions.Test(i) || waiting.Test(i) || (!alsoKept && kept.Test(i)))
      remover.Keep(i);
    else
      remover.Remove(i);
  }
  if (remover.Removed() == 0) return false;
  RemoveRecords(records, n, remover.Removed(), remover.Map(), remover.Changes());
  return true;
}
