/*
 * Times merging new headers into an article database, once into an empty one and once as a small
 * later retrieval into a filled one. RunMergePhases gives each case its own database and calls
 * Retrieve for the work, which fills a buffer from overview lines and merges it. The later case
 * needs an untimed first retrieval, so that the new articles meet stored ones.
 */
#include "bench/intake/merge_phases.h"

#include <chrono>
#include <memory>

#include "foundation/big_array.h"
#include "store/article_file.h"
#include "store/new_articles_buf.h"
#include "store/retrieval_range.h"

namespace {

// The most a fresh database takes in one retrieval: 32,000 records with the header record.
constexpr std::uint32_t kMostNewHeaders = 31999;
constexpr std::uint32_t kLaterHeaders = 1000;

// Stands in for the owner an ArticleFile needs; it only keeps the last number reported to it.
class BenchOwner : public ArticleFileOwner {
 public:
  void StoreHighestArticle(std::uint32_t number) override { highest = number; }
  std::uint32_t highest = 0;
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One retrieval of lines [from, to) into the database; answers the whole time and the merge's.
double Retrieve(ArticleFile& file, const std::vector<std::string>& overview, std::uint32_t first, std::uint32_t from,
                std::uint32_t to, double& mergeMs) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<NewArticlesBuf> buffer =
      file.CreateNewArticlesBuf(kRetrieveNew, to - from, first, first + to - 1, from ? first + from - 1 : 0);
  for (std::uint32_t i = from; i < to; ++i) buffer->AddReplyPiece(kPassXover, overview[i], true);
  // Sized by the records stored before the merge, so it must be made ahead of it.
  BigArray<long> map(file.GetCount(), MapAllRemoved{});
  SetN wanted;
  // The second clock leaves out creating and filling the buffer, which the returned time includes.
  const auto merging = std::chrono::steady_clock::now();
  file.MergeNewArticles(*buffer, map, wanted, true);
  mergeMs = Since(merging);
  return Since(start);
}

}  // namespace

MergeFigures RunMergePhases(const std::vector<std::string>& overview, std::uint32_t first) {
  MergeFigures figures{};
  BenchOwner owner;
  SetN waiting;
  {
    ArticleFile file(owner, waiting, 2);
    const std::uint32_t n = std::min<std::uint32_t>(kMostNewHeaders, static_cast<std::uint32_t>(overview.size()));
    figures.fullMs = Retrieve(file, overview, first, 0, n, figures.fullMergeOnlyMs);
    figures.fullHeaders = file.GetCount();
  }
  {
    // A database of the earlier articles takes the next thousand, which answer them.
    ArticleFile file(owner, waiting, 3);
    const std::uint32_t end = std::min<std::uint32_t>(kMostNewHeaders, static_cast<std::uint32_t>(overview.size()));
    // The overview must have at least kLaterHeaders lines, as the subtraction is unsigned. With
    // 32,000 lines end is 31999 and split 30999.
    const std::uint32_t split = end - kLaterHeaders;
    double ignored;
    Retrieve(file, overview, first, 0, split, ignored);
    // Counted between the two retrievals, so that the difference below is what the second one
    // added.
    figures.incrementalStored = file.GetCount();
    figures.incrementalMs = Retrieve(file, overview, first, split, end, figures.incrementalMergeOnlyMs);
    figures.incrementalHeaders = file.GetCount() - figures.incrementalStored;
  }
  return figures;
}
