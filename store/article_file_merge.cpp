// The merge of a header retrieval into a group's database: one pass over the stored articles
// that purges, marks what the server no longer has and upgrades old records, then the new
// records, threads, the group's order and every set rebuilt from the records, and one commit
// of the new index.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/hash_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/abs_date.h"
#include "store/article_file.h"
#include "store/article_file_walks.h"
#include "store/article_state.h"
#include "store/header_text_line.h"
#include "store/new_articles_buf.h"
#include "store/new_articles_buf_x.h"
#include "store/new_record_walk.h"
#include "store/purge_rules.h"
#include "store/retrieval_range.h"
#include "store/skip_re_prefixes.h"
#include "store/sort_records.h"

namespace {

std::uint16_t LinkBit(bool on, std::uint16_t bit) { return on ? bit : 0; }

int ThreadStateOf(const ArticleRec& record) { return (record.Links & kLinkThreadStateMask) >> kLinkThreadStateShift; }

// For records below version 2 the flag is not consulted: they count as never having had a body.
bool NeverHadBody(const ArticleRec& record) {
  return GetRecordVersion(record) < 2 || !(record.Flags & kArticleHadBody);
}

// The new records' ancestors come from their reference lists, the stored ones' from the
// database.
class MergeWalk : public AncestorWalk {
 public:
  MergeWalk(const NewArticlesBufX& buffer, ArticleFile& file, const BigArray<ArticleRec>& records,
            std::uint32_t newRecords, std::uint32_t total)
      : fresh(buffer, [&file, &records](std::uint32_t place) { return file.GetMessageId(records[place]); }),
        stored(file, records, newRecords + 1, total),
        newRecords(newRecords) {}
  std::uint32_t First(std::uint32_t place, ArticleRec& record) override {
    // Places 1 to newRecords are new, the later ones stored. First chooses the walk that Next and
    // IsAncestor then continue, so it must be called before either.
    current = place <= newRecords ? static_cast<AncestorWalk*>(&fresh) : &stored;
    return current->First(place, record);
  }
  std::uint32_t Next() override { return current->Next(); }
  bool IsAncestor(std::uint32_t place) override { return current->IsAncestor(place); }

 private:
  NewRecordWalk fresh;
  StoredArticleWalk stored;
  std::uint32_t newRecords;
  AncestorWalk* current = nullptr;
};

// Whether a new article's body comes with its header, by the group's retrieval properties.
struct BodyWishes {
  bool allBodies;
  bool limitLines;
  std::uint32_t maxLines;

  // A watched thread overrides both the group's setting and the line limit. Otherwise the limit is
  // inclusive: with maxLines 500, a 500-line article is wanted and a 501-line one is not.
  bool Wanted(const ArticleRec& record, int threadState) const {
    if (threadState == kThreadWatched) return true;
    return allBodies && threadState != kThreadIgnored && (!limitLines || record.Lines <= maxLines);
  }
};

// The database is over its limit with the m new records at places 1 .. m and the staying
// articles after them, up to next: the oldest of the yielding articles go, and when they are not
// enough (something took a place while the headers came), the oldest new records; the gaps
// close and map follows. Answers the new records dropped.
std::uint32_t MakeRoom(NewArticlesBufX& x, BigArray<ArticleRec>& records, std::uint32_t m, std::uint32_t next,
                       std::vector<std::uint32_t>& yielding, BigArray<long>& map, ArticleFile::DataChanges& changes) {
  // The caller ensures next - 1 is over the limit, so this cannot wrap. With an excess of 50 and
  // 30 yielding articles, all 30 go and the first 20 new records are dropped.
  std::uint32_t excess = next - 1 - kMaxDatabaseArticles;
  const std::size_t pushed = std::min<std::size_t>(excess, yielding.size());
  // Only the split between the oldest and the rest is needed, not a full sort. When all of them
  // go, the middle iterator is the end, which is allowed and changes nothing.
  std::nth_element(yielding.begin(), yielding.begin() + static_cast<std::ptrdiff_t>(pushed), yielding.end(),
                   [&records](std::uint32_t a, std::uint32_t b) { return records[a].Number < records[b].Number; });
  std::vector<bool> out(next);
  for (std::size_t i = 0; i < pushed; ++i) {
    out[yielding[i]] = true;
    changes.freed.push_back(records[yielding[i]].TextBlock);
  }
  excess -= static_cast<std::uint32_t>(pushed);
  const std::uint32_t dropped = std::min(excess, m);
  // The text blocks must be noted before DropOldest changes the buffer's records.
  for (std::uint32_t place = 1; place <= dropped; ++place) changes.freed.push_back(records[place].TextBlock);
  x.DropOldest(dropped);
  // Maps old places to new ones, with -1 for those pushed out. With m = 3, one new record dropped
  // and place 5 out of stored places 4 to 6, 4 moves to 3 and 6 to 4. The target never passes the
  // source, so copying upward overwrites nothing still needed.
  std::vector<long> moved(next, -1);
  std::uint32_t to = m - dropped + 1;
  for (std::uint32_t from = m + 1; from < next; ++from) {
    if (out[from]) continue;
    records[to] = records[from];
    moved[from] = static_cast<long>(to++);
  }
  for (std::uint32_t p = 0; p < map.Count(); ++p)
    if (map[p] > 0) map[p] = moved[static_cast<std::uint32_t>(map[p])];
  return dropped;
}

}  // namespace

void ArticleFile::UpgradeRecord(ArticleRec& record) {
  const int version = GetRecordVersion(record);
  if (version >= 2) return;
  // Taken before the flags are cleared and set again at the end, so the body state survives the
  // upgrade.
  const int state = GetBodyState(record);
  if (version == 0) {
    // Version 0 records get their hashes and references from the stored header text. Each
    // TakeTabField call advances the cursor, so the one whose result is ignored is needed to reach
    // the message ID.
    char* cursor = ReadHeaderTextToBuffer(record);
    char* subject = TakeTabField(cursor);
    TakeTabField(cursor);
    char* messageId = TakeTabField(cursor);
    char* references = TakeTabField(cursor);
    CutTrailingBlanks(subject);
    record.SubjectHash = HashString(SkipRePrefixes(subject));
    CutTrailingBlanks(messageId);
    record.IdHash = HashString(messageId);
    SetReferences(record, references);
  }
  record.Flags &= static_cast<std::uint16_t>(~(kArticleOldFlagsMask | kArticleIsMail | kArticleHadBody |
                                               kArticleVersionMask));
  record.Flags |= kArticleCurrentVersion << kArticleVersionShift;
  SetBodyState(record, state);
}

// On return, map leads from old positions to new ones, and wanted also holds the new positions
// whose bodies are to be fetched. Entries for removed articles are not written in the first pass,
// so map must arrive without positive values. The answer is true when articles were added or
// deleted, not for a mere re-sort; it is false too when the index cannot be read.
bool ArticleFile::MergeNewArticles(NewArticlesBuf& buffer, BigArray<long>& map, SetN& wanted, bool merge) {
  OpenFiles();
  NewArticlesBufX& x = buffer.X();
  x.Compact();
  // Without merge the new records are left out, but the stored ones are still purged and
  // rethreaded or sorted as needed.
  std::uint32_t m = merge ? x.GetCount() : 0;
  std::uint32_t n = GetCount();
  // The new header texts are all written: the disk takes them while the merge works in memory,
  // and the index rewrite waits for them.
  if (m > 0 && data) data->StartSync();
  const DefGroupProps props = GetGroupProps(true);

  // The buffer was sized for the database as it was when the retrieval began.
  BigArray<ArticleRec>* work = &x.Records();
  BigArray<ArticleRec> larger(work->Count() < n + m + 1 ? n + m + 1 : 0);
  if (larger.Count()) {
    // Place 0 is not copied: WriteIndexFile fills it with the header record.
    std::copy(work->Items() + 1, work->Items() + 1 + m, larger.Items() + 1);
    work = &larger;
  }
  BigArray<ArticleRec>& records = *work;
  // The stored records follow the new ones, at places m + 1 to m + n. A failed read returns before
  // any position set is changed.
  if (n > 0 && !index->ReadN(1, records.Items() + m + 1, static_cast<LONG>(n))) return false;
  dirty = true;

  const PurgeRules rules(props, AbsDate::GetCurrentGmt().GetGmtSeconds());
  const bool purgeNow = GetIntParam(Setting::PurgingPurgeOnNewHeaders) != 0;
  const bool purgeUnavailable = !purgeNow && GetIntParam(Setting::PurgingAlwaysPurgeUnavailable) != 0 &&
                                (props.UnreadNoBodyAction == 0 || props.ReadNoBodyAction == 0);
  // Either table may be absent. Without the ID table nothing counts as seen again; without the
  // number list only articles below serverFirst count as gone.
  const ArticleIdTable* ids = x.GetIdTable();
  const FastHashTable<ArticleNum>* serverNumbers = x.GetServerNumbers();
  const std::uint32_t serverFirst = buffer.GetServerFirst();

  DataChanges changes;
  bool bodiesDeleted = false;
  std::uint32_t next = m + 1;
  // The places of the staying articles that new headers may push out.
  std::vector<std::uint32_t> yielding;
  for (std::uint32_t p = 0; p < n; ++p) {
    // Staying records close up in place. With m = 2, removing the article at place 3 leaves next
    // at 3, and the one at place 4 is written there; next never passes the place being read.
    ArticleRec record = records[m + 1 + p];
    const bool isKept = kept.Test(p);
    const int state = GetBodyState(record);
    const PurgeRules::Article article{unread.Test(p), threads.GetState(p), markedBodies.Test(p) || markedFiles.Test(p),
                                      record.Number < serverFirst ||
                                          (serverNumbers && !serverNumbers->Find({record.Number}))};
    // Set afresh on each merge, so an article that reappears loses the flag. Purge has no server
    // list and relies on this flag.
    record.Flags = static_cast<std::uint16_t>((record.Flags & ~kArticleGoneFromServer) |
                                              LinkBit(article.gone, kArticleGoneFromServer));
    // The server has just listed it again: its new header was dropped as a duplicate.
    const bool seenAgain = ids && ids->WasSeen(record.IdHash, static_cast<std::uint32_t>(record.Date), record.Number);
    bool remove = false;
    if (purgeNow && !isKept) {
      const PurgeRules::Verdict verdict = rules.Judge(record, article);
      remove = verdict == PurgeRules::kDelete;
      if (verdict == PurgeRules::kDeleteBody && !seenAgain) {
        // DropBody changes the record, so the old copy is what later tells ApplyDataChanges which
        // body text to delete.
        const ArticleRec old = record;
        if (DropBody(record)) {
          changes.bodies.push_back(old);
          bodiesDeleted = true;
        }
      }
    }
    if (purgeUnavailable && !isKept && state != kBodyStored && (article.gone || state == kBodyGone) &&
        rules.NoBodyAction(article) == 0)
      remove = true;
    // Removing an article seen again would lose it altogether, as its new header is no longer
    // among the new records.
    if (remove && !seenAgain) {
      changes.freed.push_back(record.TextBlock);
      continue;
    }
    UpgradeRecord(record);
    const bool marksBody = markedBodies.Test(p) && NeedsBody(record);
    // Threading and sorting will move the records, so membership in the position sets travels in
    // the Links bits until the sets are rebuilt. A body mark that is still needed takes precedence
    // over a file mark.
    record.Links = static_cast<std::uint16_t>(
        (record.Links & (kLinkThreadStart | kLinkThreadEnd | kLinkDepthMask)) | kLinkWorkStored |
        LinkBit(article.unread && !props.MarkReadOnHeaders, kLinkWorkUnread) |
        LinkBit(marksBody, kLinkWorkMarkedBody) | LinkBit(markedFiles.Test(p) && !marksBody, kLinkWorkMarkedFile) |
        static_cast<std::uint16_t>(article.threadState << kLinkThreadStateShift) |
        LinkBit(isKept, kLinkWorkKept) | LinkBit(waiting.Test(p), kLinkWorkWaiting));
    // Tested after the purge, so an article that has just lost its body can yield. p still indexes
    // the old sets, while next is the record's new place.
    if (!HoldsItsPlace(record, p)) yielding.push_back(next);
    records[next] = record;
    if (p < map.Count()) map[p] = static_cast<long>(next);
    ++next;
  }
  x.FreeTextPool();
  std::uint32_t droppedNew = 0;
  if (next - 1 > kMaxDatabaseArticles) {
    droppedNew = MakeRoom(x, records, m, next, yielding, map, changes);
    m -= droppedNew;
    buffer.AddOlderLeft(droppedNew);
    // DropOldest changed only the buffer's own array; a separate work array needs the remaining
    // new records copied again.
    if (work != &x.Records()) std::copy(x.Records().Items() + 1, x.Records().Items() + 1 + m, records.Items() + 1);
  }
  // freed also holds the blocks of dropped new records, which were never in the database: 12 freed
  // with 5 new ones dropped means 7 deleted.
  const std::uint32_t deleted = static_cast<std::uint32_t>(changes.freed.size()) - droppedNew;
  n -= deleted;
  const int order = GetSortOrder();
  const BodyWishes wishes{props.GetAllBodies != 0, props.LimitBodyLines != 0, props.MaxBodyLines};

  // An order other than by threads is rebuilt even when no article came or went.
  if (deleted > 0 || m > 0 || order != kSortThreads) {
    const std::uint32_t total = n + m + 1;
    std::vector<std::uint32_t> q(total);
    MergeWalk walk(x, *this, records, m, total);
    ThreadArticles(records, q.data(), total, walk, ThreadOptions::FromSettings());
    // The walk reads the new records' references from this pool, so it can go only after
    // threading.
    x.FreeReferencePool();
    if (order >= kSortSubject && order <= kSortLinesDescending) {
      ArticleFileLines lines(*this);
      SortPlacesByOrder(order, records, q.data(), total, lines);
      MakeEachArticleItsOwnThread(records, total);
    }
    BigArray<long> positionOfPlace(total > 1 ? total - 1 : 0);
    PutRecordsInOrder(records, q.data(), total, positionOfPlace);
    for (std::uint32_t p = 0; p < map.Count(); ++p)
      if (map[p] > 0) map[p] = positionOfPlace[static_cast<std::uint32_t>(map[p]) - 1];

    // Saved after the last use of the old sets and before they are cleared. If the commit fails,
    // they are put back and the exception leaves changes unapplied and wanted untouched.
    const MemoryState before = SaveMemoryState();
    SetN fetch;
    unread.Clear();
    markedBodies.Clear();
    markedFiles.Clear();
    kept.Clear();
    threads.Clear();
    waiting.ClearAll();
    for (std::uint32_t place = total - 1; place >= 1; --place) {
      ArticleRec& record = records[place];
      const std::uint32_t p = place - 1;
      const int threadState = ThreadStateOf(record);
      const bool stored = record.Links & kLinkWorkStored;
      // A stored article is fetched only if it is watched and never had a body, so one whose body
      // was purged is not fetched again. New articles follow the group's wishes.
      const bool wish = stored ? threadState == kThreadWatched && NeverHadBody(record) &&
                                     GetBodyState(record) == kBodyNone
                               : wishes.Wanted(record, threadState);
      if (wish) {
        fetch.Set(p);
        // Must precede the test below, which puts the article into the waiting set.
        record.Links |= kLinkWorkWaiting;
      }
      if (record.Links & kLinkWorkWaiting) waiting.Set(p);
      if (record.Links & kLinkWorkUnread) unread.Add(p);
      if (record.Links & kLinkWorkMarkedBody) markedBodies.Add(p);
      if (record.Links & kLinkWorkMarkedFile) markedFiles.Add(p);
      threads.SetState(p, threadState);
      if (record.Links & kLinkWorkKept) kept.Add(p);
    }
    header.RecordCount = total;
    RewriteIndexOrRestore(records, before);
    ApplyDataChanges(changes);
    wanted |= fetch;
  } else {
    // Nothing moved: every kept article keeps its position.
    for (std::uint32_t p = 0; p < map.Count(); ++p)
      if (map[p] > 0) --map[p];
    if (props.MarkReadOnHeaders) unread.Clear();
    if (threads.AnyWatched()) {
      for (std::uint32_t p = n; p-- > 0;) {
        const ArticleRec& record = records[p + 1];
        // The same condition as for stored articles in the rebuild above; positions are unchanged
        // here, so waiting can be updated directly.
        if (threads.GetState(p) == kThreadWatched && NeverHadBody(record) && GetBodyState(record) == kBodyNone) {
          wanted.Set(p);
          waiting.Set(p);
        }
      }
    }
    // No article moved, but the index must stop naming the dropped bodies before their texts are
    // freed.
    if (bodiesDeleted) {
      RewriteIndex(records);
      ApplyDataChanges(changes);
    }
  }

  UpdateUnreadCount();
  if (!wanted.IsEmpty()) {
    markedBodies.AddOrRemoveSet(wanted, true);
    dirty = true;
  }
  // Comes after the index commit: if that throws, the group's highest number does not move past
  // headers that were not stored.
  if (x.GetHighest() != 0) owner.StoreHighestArticle(x.GetHighest());
  return deleted > 0 || m > 0;
}
