// Group list refresh: a LIST reply of 60,000 groups merged into an empty group database, then a
// second reply in which 500 groups are new and 500 have vanished, merged with the drop mode.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/bench_home.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/new_groups_buf.h"

namespace {

// Both lists have this many lines: the second loses kChanged names and gains as many.
constexpr int kGroups = 60000;
constexpr int kChanged = 500;

const char* const kHierarchies[] = {"alt", "comp", "rec", "sci", "soc", "talk", "misc", "news", "de", "fr", "uk"};
const char* const kWords[] = {"binaries", "lang", "os", "linux", "music", "sport", "games", "politics", "test",
                              "answers", "announce", "misc", "help", "pictures", "sources", "discuss", "d", "x"};

// "name last first flag" lines with distinct names; the number keeps every name apart.
std::vector<std::string> MakeList(int count, int firstNumber) {
  // The fixed seed makes the lists repeatable. Each call starts the sequence again, so the 500
  // fresh groups draw the same hierarchies and words as the first 500, and only the number tells
  // them apart.
  std::mt19937 random(19950801);
  std::vector<std::string> lines;
  lines.reserve(count);
  char line[512];
  for (int i = 0; i < count; ++i) {
    const int n = firstNumber + i;
    // The divisors 11 and 18 are the lengths of the two name tables and must change with them.
    // Last falls in 1000 to 900999 and first in 1 to 1000, so last is never below first.
    std::snprintf(line, sizeof line, "%s.%s.%s.g%d %010u %010u y", kHierarchies[random() % 11], kWords[random() % 18],
                  kWords[random() % 18], n, static_cast<unsigned>(random() % 900000 + 1000),
                  static_cast<unsigned>(random() % 1000 + 1));
    lines.push_back(line);
  }
  return lines;
}

// Times opening the view, parsing the lines and merging them. The time is taken before the buffer
// and the view are destroyed, so closing them is not counted.
double Merge(DocMgr& manager, const std::vector<std::string>& lines, int mode, long& added) {
  const auto start = std::chrono::steady_clock::now();
  GroupFileView view(manager);
  std::unique_ptr<NewGroupsBuf> buffer(view.GetGroupFile()->CreateNewGroupsBuf());
  for (const std::string& line : lines) buffer->AddListLine(line.c_str());
  added = view.GetGroupFile()->MergeGroupList(*buffer, 1700000000, mode, nullptr);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const std::string dir = OpenBenchHome("grouplist");
  // Without a home directory nothing can be measured, and no figures are printed.
  if (dir.empty()) return 1;
  DocMgr manager;
  manager.RegisterDocType(new CabinetIndexEntry);
  manager.RegisterDocType(new GroupFileIndexEntry);
  manager.RegisterDocType(new ArticleListIndexEntry);

  const std::vector<std::string> first = MakeList(kGroups, 0);
  // The second list: the first 500 names gone, 500 new ones after the last.
  std::vector<std::string> second(first.begin() + kChanged, first.end());
  // Numbers run on from the first list: it has g0 to g59999, and the second has g500 to g59999
  // followed by g60000 to g60499, again 60,000 lines.
  const std::vector<std::string> fresh = MakeList(kChanged, kGroups);
  second.insert(second.end(), fresh.begin(), fresh.end());

  long firstAdded = 0, secondAdded = 0;
  const double firstMs = Merge(manager, first, 0, firstAdded);
  // The same manager serves both merges, so this one meets the groups the first one stored. Mode 2
  // is the drop mode, which the first merge, with nothing to drop, does not use.
  const double secondMs = Merge(manager, second, 2, secondAdded);
  long count = 0;
  {
    // A view of its own, closed at the end of the block, before the directory is removed.
    GroupFileView view(manager);
    count = view.GetGroupFile()->GetCount();
  }

  rusage usage{};
  // The peak covers the whole process, the generated lists included. Linux gives ru_maxrss in
  // kilobytes, hence the division by 1024 when it is printed.
  getrusage(RUSAGE_SELF, &usage);
  std::filesystem::remove_all(dir);

  std::printf("groups: %d groups\n", kGroups);
  std::printf("first_merge_new: %ld groups\n", firstAdded);
  std::printf("second_merge_new: %ld groups\n", secondAdded);
  std::printf("groups_after: %ld groups\n", count);
  std::printf("first_merge_ms: %.1f ms\n", firstMs);
  std::printf("second_merge_ms: %.1f ms\n", secondMs);
  // Milliseconds become seconds first: 60,000 groups in 150 ms are 400,000 groups/s. The second
  // rate uses the same count, as its list is equally long.
  std::printf("first_merge_rate: %.0f groups/s\n", kGroups / (firstMs / 1000.0));
  std::printf("second_merge_rate: %.0f groups/s\n", kGroups / (secondMs / 1000.0));
  std::printf("peak_rss_mb: %.1f MB\n", usage.ru_maxrss / 1024.0);
  return 0;
}
