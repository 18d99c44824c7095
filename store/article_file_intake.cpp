#include <algorithm>
#include <memory>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/article_file.h"
#include "store/new_articles_buf.h"
#include "store/new_articles_buf_x.h"
#include "store/retrieval_range.h"

std::unique_ptr<NewArticlesBuf> ArticleFile::CreateNewArticlesBuf(int mode, std::uint32_t reported,
                                                                  std::uint32_t first, std::uint32_t last,
                                                                  std::uint32_t highest) {
  OpenFiles();
  const DefGroupProps resolved = GetGroupProps(true);
  const RetrievalLimits limits = {resolved.GetLimitHeaders() != 0, resolved.GetMaxHeaders(),
                                  resolved.GetSampleCount()};
  const RetrievalRange range = ChooseRetrievalRange(mode, reported, first, last, highest, limits);
  if (mode == kRetrieveCatchUp) owner.StoreHighestArticle(last);
  const std::uint32_t n = GetCount();
  // Only the whole-range number list tells which stored articles the server no longer has.
  const bool checkKnownRange = GetIntParam(Setting::PurgingPurgeByNumber) && n > 0 &&
                               (resolved.UnreadNoBodyAction == 0 || resolved.ReadNoBodyAction == 0);
  const std::uint32_t arraySize = NewArticlesArraySize(header.RecordCount, range.count);
  auto buffer = std::make_unique<NewArticlesBuf>(first, range.start, range.count, arraySize, *data, checkKnownRange);
  if (n > 0 && (range.count > 0 || checkKnownRange)) {
    BigArray<ArticleRec> stored(n + 1);
    if (ReadAllRecords(stored)) {
      if (range.count > 0) buffer->X().FillIdTable(stored.Items() + 1, n);
      const auto [lowest, highest] = std::minmax_element(
          stored.Items() + 1, stored.Items() + 1 + n,
          [](const ArticleRec& a, const ArticleRec& b) { return a.Number < b.Number; });
      buffer->SetStoredRange(lowest->Number, highest->Number);
    }
  }
  return buffer;
}
