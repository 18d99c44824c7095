/*
 * Decides which headers a retrieval will ask for and builds the buffer that receives them.
 * CreateNewArticlesBuf picks a range from the server's numbers and the group's limits. If stored
 * and requested articles together exceed kMaxDatabaseArticles, it picks again with only the room
 * that CountHeldPlaces leaves. One reading of the stored records serves that count, the buffer's
 * ID table and its stored number range.
 */
#include <algorithm>
#include <memory>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/abs_date.h"
#include "store/article_file.h"
#include "store/article_state.h"
#include "store/new_articles_buf.h"
#include "store/new_articles_buf_x.h"
#include "store/purge_rules.h"
#include "store/retrieval_range.h"

// The merge applies this same test when it lists the articles that may be pushed out, so a change
// here shifts both the room computed beforehand and the articles that give way. The record must be
// the one at position p.
bool ArticleFile::HoldsItsPlace(const ArticleRec& record, std::uint32_t p) const {
  return kept.Test(p) || markedBodies.Test(p) || markedFiles.Test(p) || GetBodyState(record) == kBodyStored;
}

// The pointer is to the first article, past the header record, so stored[p] matches position p in
// the sets. The result is an estimate: the merge judges again, also by the server's number list,
// and MakeRoom settles any difference.
std::uint32_t ArticleFile::CountHeldPlaces(const ArticleRec* stored, std::uint32_t n, std::uint32_t serverFirst) {
  const DefGroupProps resolved = GetGroupProps(true);
  const PurgeRules rules(resolved, AbsDate::GetCurrentGmt().GetGmtSeconds());
  const bool purgeNow = GetIntParam(Setting::PurgingPurgeOnNewHeaders) != 0;
  std::uint32_t held = 0;
  for (std::uint32_t p = 0; p < n; ++p) {
    const ArticleRec& record = stored[p];
    if (!HoldsItsPlace(record, p)) continue;
    // Only a body the purge deletes with its article frees the place; the rest hold theirs.
    const bool marked = markedBodies.Test(p) || markedFiles.Test(p);
    const PurgeRules::Article article{unread.Test(p), threads.GetState(p), marked, record.Number < serverFirst};
    if (purgeNow && !kept.Test(p) && !marked && rules.Judge(record, article) != PurgeRules::kKeep) continue;
    ++held;
  }
  return held;
}

std::unique_ptr<NewArticlesBuf> ArticleFile::CreateNewArticlesBuf(int mode, std::uint32_t reported,
                                                                  std::uint32_t first, std::uint32_t last,
                                                                  std::uint32_t highest) {
  // The files must be open first: the records are read from the index and the buffer is built on
  // *data.
  OpenFiles();
  const DefGroupProps resolved = GetGroupProps(true);
  const RetrievalLimits limits = {resolved.GetLimitHeaders() != 0, resolved.GetMaxHeaders(),
                                  resolved.GetSampleCount()};
  if (mode == kRetrieveCatchUp) owner.StoreHighestArticle(last);
  const std::uint32_t n = GetCount();
  RetrievalRange range = ChooseRetrievalRange(mode, reported, first, last, highest, limits);
  // Only the whole-range number list tells which stored articles the server no longer has.
  const bool checkKnownRange = GetIntParam(Setting::PurgingPurgeByNumber) && n > 0 &&
                               (resolved.UnreadNoBodyAction == 0 || resolved.ReadNoBodyAction == 0);
  BigArray<ArticleRec> stored(n > 0 && (range.count > 0 || checkKnownRange) ? n + 1 : 0);
  const bool storedRead = stored.Count() > 0 && ReadAllRecords(stored);
  // The merge makes room by the oldest articles that hold no place: the newest headers that fit
  // beside the rest come.
  if (storedRead && std::uint64_t{n} + range.count > kMaxDatabaseArticles)
    range = ChooseRetrievalRange(mode, reported, first, last, highest, limits,
                                 kMaxDatabaseArticles - CountHeldPlaces(stored.Items() + 1, n, first));
  // RecordCount includes the header record at place 0: 500 stored articles give 501, and 200 new
  // ones make 701 places. The minimum of 1 keeps place 0 when the count is zero.
  const std::uint32_t arraySize = std::max<std::uint32_t>(1, header.RecordCount) + range.count;
  auto buffer = std::make_unique<NewArticlesBuf>(first, range.start, range.count, arraySize, *data, checkKnownRange);
  buffer->AddOlderLeft(range.left);
  if (storedRead) {
    if (range.count > 0) buffer->X().FillIdTable(stored.Items() + 1, n);
    // Records lie in thread or sort order, not by number, so both ends need a full scan.
    // storedRead implies n > 0, so neither iterator is the end.
    const auto [lowest, highestStored] = std::minmax_element(
        stored.Items() + 1, stored.Items() + 1 + n,
        [](const ArticleRec& a, const ArticleRec& b) { return a.Number < b.Number; });
    buffer->SetStoredRange(lowest->Number, highestStored->Number);
  }
  return buffer;
}
