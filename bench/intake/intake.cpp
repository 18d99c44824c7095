// Header intake of a full group: a synthetic overview of 32,000 articles as a server sends it
// (varied subjects and authors, a third of them replies in threads up to 20 deep, dates in
// several zones) is taken into a new-header buffer, threaded and sorted in every order; then
// merged into fresh group databases, in full and as a later retrieval of a thousand; and the
// same headers taken from XHDR passes that come in different orders.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/common/bench_home.h"
#include "bench/common/overview_data.h"
#include "bench/intake/merge_phases.h"
#include "foundation/stream_file.h"
#include "store/new_articles_buf.h"
#include "store/new_articles_buf_x.h"
#include "store/new_record_walk.h"
#include "store/sort_records.h"

namespace {

using namespace bench_data;

// Header text lines straight from the data file, as the database reads them.
class DataFileLines : public HeaderLineReader {
 public:
  explicit DataFileLines(BlkFile& file) : file(file) {}
  const char* ReadHeaderText(const ArticleRec& record) override {
    IStreamFile in(file, record.TextBlock);
    const unsigned n = in.Read(text, std::min<unsigned>(record.TextLength, sizeof text - 1));
    text[n >= 2 ? n - 2 : 0] = 0;
    return text;
  }

 private:
  BlkFile& file;
  char text[kHeaderTextLineSize];
};

class Clock {
 public:
  double Lap() {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - last).count();
    last = now;
    return ms;
  }

 private:
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

// The six XHDR passes of the overview, as a server without XOVER may send them: each pass in an
// order of its own.
double ShuffledXhdrIntakeMs(const std::vector<std::string>& overview, const std::string& path) {
  // Fields of an overview line in the order of the passes: subject, from, lines, date, id, references.
  constexpr int kFieldOfPass[] = {0, 1, 2, 7, 3, 4, 5};
  std::vector<std::vector<std::string>> fields;
  for (const std::string& line : overview) {
    std::vector<std::string>& f = fields.emplace_back();
    for (std::size_t at = 0;;) {
      const std::size_t tab = line.find('\t', at);
      f.push_back(line.substr(at, tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
  }
  std::vector<std::size_t> order(fields.size());
  std::iota(order.begin(), order.end(), 0);
  std::mt19937 random(37);
  BlkFile data(path);
  NewArticlesBuf buffer(kFirstNumber, kFirstNumber, kArticles, kArticles + 1, data, false);
  Clock clock;
  for (int pass = kPassSubject; pass <= kPassReferences; ++pass) {
    std::shuffle(order.begin(), order.end(), random);
    buffer.RewindCursor();
    for (std::size_t i : order) {
      const std::string& value = fields[i][kFieldOfPass[pass]];
      buffer.AddReplyPiece(pass, fields[i][0] + " " + (value.empty() ? "(none)" : value), true);
    }
  }
  buffer.X().Compact();
  const double ms = clock.Lap();
  return buffer.X().GetCount() == kArticles ? ms : -1;
}

}  // namespace

int main() {
  const std::string dir = OpenBenchHome("intake");
  if (dir.empty()) return 1;
  const std::vector<std::string> overview = MakeOverview();

  BlkFile data(dir + "00000001.DAT");
  NewArticlesBuf buffer(kFirstNumber, kFirstNumber, kArticles, kArticles + 1, data, false);
  Clock clock;
  for (const std::string& line : overview) buffer.AddReplyPiece(kPassXover, line, true);
  NewArticlesBufX& x = buffer.X();
  x.Compact();
  data.Flush();
  const double intakeMs = clock.Lap();

  const std::uint32_t count = x.GetCount() + 1;
  std::vector<std::uint32_t> q(count);
  const BigArray<ArticleRec>& records = x.Records();
  NewRecordWalk walk(x, [&](std::uint32_t place) {
    return ReadStoredMessageId(data, records[place].TextBlock, records[place].TextLength);
  });
  clock.Lap();
  ThreadArticles(x.Records(), q.data(), count, walk, ThreadOptions::FromSettings());
  const double threadMs = clock.Lap();
  std::uint32_t roots = 0;
  for (std::uint32_t place = 1; place < count; ++place) roots += (x.Records()[place].Links & kLinkThreadStart) != 0;

  DataFileLines lines(data);
  static const char* const kOrderNames[] = {"", "subject", "author", "date_ascending", "date_descending",
                                            "lines_ascending", "lines_descending"};
  double sortMs[7] = {};
  for (int order = kSortSubject; order <= kSortLinesDescending; ++order) {
    clock.Lap();
    SortPlacesByOrder(order, x.Records(), q.data(), count, lines);
    sortMs[order] = clock.Lap();
  }

  const MergeFigures merge = RunMergePhases(overview, kFirstNumber);
  const double xhdrMs = ShuffledXhdrIntakeMs(overview, dir + "00000002.DAT");

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::filesystem::remove_all(dir);

  std::printf("headers: %u headers\n", count - 1);
  std::printf("threads: %u threads\n", roots);
  std::printf("intake_ms: %.1f ms\n", intakeMs);
  std::printf("intake_headers_per_s: %.0f /s\n", (count - 1) / (intakeMs / 1000));
  std::printf("thread_ms: %.1f ms\n", threadMs);
  for (int order = kSortSubject; order <= kSortLinesDescending; ++order)
    std::printf("sort_%s_ms: %.1f ms\n", kOrderNames[order], sortMs[order]);
  std::printf("intake_thread_headers_per_s: %.0f /s\n", (count - 1) / ((intakeMs + threadMs) / 1000));
  std::printf("xhdr_shuffled_intake_ms: %.1f ms\n", xhdrMs);
  std::printf("full_merge_headers: %u headers\n", merge.fullHeaders);
  std::printf("full_merge_ms: %.1f ms\n", merge.fullMs);
  std::printf("full_merge_only_ms: %.1f ms\n", merge.fullMergeOnlyMs);
  std::printf("full_merge_headers_per_s: %.0f /s\n", merge.fullHeaders / (merge.fullMs / 1000));
  std::printf("incremental_merge_headers: %u headers\n", merge.incrementalHeaders);
  std::printf("incremental_merge_stored: %u headers\n", merge.incrementalStored);
  std::printf("incremental_merge_ms: %.1f ms\n", merge.incrementalMs);
  std::printf("incremental_merge_only_ms: %.1f ms\n", merge.incrementalMergeOnlyMs);
  std::printf("peak_rss_mb: %.1f MB\n", usage.ru_maxrss / 1024.0);
  return count - 1 == kArticles ? 0 : 1;
}
