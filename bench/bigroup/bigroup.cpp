// The whole program (offscreen, its frame 1000 by 700 pixels) with a group of 31,999 articles
// open in its browser window, driven through the commands and keys a user gives: each figure is
// the time from the command to the end of everything it caused (posted messages, repaints, the
// idle-time updates of the toolbar), as a median over several runs where the action repeats.
// With --home DIR it only fills DIR with the groups, for trying the program by hand.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/bigroup/big_group_home.h"
#include "bench/common/bench_home.h"
#include "browser/article_list_pane.h"
#include "browser/article_pane.h"
#include "browser/browse_win.h"
#include "browser/browse_win_client.h"
#include "browser/cabinet_pane.h"
#include "browser/splash_screen.h"
#include "foundation/app_services.h"
#include "foundation/ini_file.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/platform_init.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "tests/support/message_pump.h"
#include "tests/support/running_app.h"
#include "toolkit/list_browser.h"

namespace {

enum : UINT {
  kCmSelectAll = 4322,
  kCmDeselectAll = 4323,
  kCmViewGroup = 4325,
  kCmSortByThread = 4424,
  kCmSortBySubject = 4425,
  kCmSortByAuthor = 4426,
  kCmSortByDate = 4427,
  kCmExpandAll = 4373,
  kCmCollapseAll = 4374,
  kCmViewNextUnread = 4346,
  kCmMarkRead = 4366,
  kCmMarkAllRead = 4367,
  kCmMarkUnread = 4368,
  kCmMarkAllUnread = 4369,
  kCmKeep = 4364,
  kCmDelete = 4363,
  kCmPurge = 4420,
  kCmOpenBrowser = 4413,
  kCmExit = 24310,
};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Everything the action caused: the queue run dry, then the idle handler until it has no more.
void Settle() {
  PumpWaitingMessages();
  const IdleHandler idle = SetIdleHandler(nullptr);
  SetIdleHandler(idle);
  for (long n = 0; idle && n < 100 && idle(n); ++n) PumpWaitingMessages();
  PumpWaitingMessages();
}

double Timed(const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  Settle();
  return Ms(std::chrono::steady_clock::now() - start);
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

double MedianOf(int runs, const std::function<void()>& action) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(Timed(action));
  return Median(times);
}

struct Figures {
  std::vector<std::pair<std::string, double>> lines;
  void Add(const char* name, double ms) { lines.emplace_back(name, ms); }
  void Print() const {
    for (const auto& [name, ms] : lines) std::printf("%s: %.1f ms\n", name.c_str(), ms);
  }
};

class Session {
 public:
  // The splash screen closes as its timer would close it; the figure counts what that causes,
  // not a fixed time of waiting for it.
  Session() : running(1000, 700, false) {
    main = running.main;
    main->SendMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
    Settle();
  }

  void Command(UINT id) { main->SendMessage(WM_COMMAND, id, 0); }
  BrowseWinClient& Client() { return running.ActiveBrowser()->GetBrowseClient(); }
  CabinetPane& Groups() { return *dynamic_cast<CabinetPane*>(Client().GetPane(kGroupPane)); }
  ArticleListPane& List() { return *dynamic_cast<ArticleListPane*>(Client().GetPane(kListPane)); }
  // The row of a group in the group pane.
  long GroupRow(const char* name) {
    GroupCabinet& cabinet = Groups().GetView().GetCabinet();
    for (LONG i = 0; i < cabinet.GetCount(); ++i)
      if (cabinet.GetItem(i).name == name) return i;
    return -1;
  }
  std::string ShownGroup() {
    ArticleList* list = List().GetArticleList();
    return list ? list->GetName() : std::string();
  }
  // Enter on the group's row in the group pane.
  void OpenGroup(const char* name) {
    Groups().GetList()->SetFocus();
    Groups().GetList()->SetCurrentRow(GroupRow(name), true);
    SimulateKeyStroke(VK_RETURN);
  }
  // A notch of the wheel down over the middle of the message list.
  void Wheel() {
    const HWND list = List().GetListBrowser()->GetHandle();
    RECT r;
    ::GetClientRect(list, &r);
    SimulateWheel(list, r.right / 2, r.bottom / 2, -120);
  }
  void FocusList() {
    List().GetListBrowser()->SetFocus();
    Settle();
  }

  RunningApp running;
  NewsReaderMainWin* main = nullptr;
};

void Run(Figures& figures) {
  double startMs = 0;
  std::optional<Session> session;
  startMs = Timed([&] { session.emplace(); });
  Session& s = *session;
  figures.Add("start_ms", startMs);
  if (s.ShownGroup() != kBigGroup) {
    figures.Add("open_big_first_ms", Timed([&] { s.OpenGroup(kBigGroup); }));
  }
  std::vector<double> toSmall, toBig;
  for (int i = 0; i < 5; ++i) {
    toSmall.push_back(Timed([&] { s.OpenGroup(kSmallGroup); }));
    toBig.push_back(Timed([&] { s.OpenGroup(kBigGroup); }));
  }
  figures.Add("switch_to_small_ms", Median(toSmall));
  figures.Add("switch_to_big_ms", Median(toBig));
  std::printf("shown_group: %s\n", s.ShownGroup().c_str());
  std::printf("rows: %ld rows\n", s.List().GetView().RowCount());

  s.FocusList();
  figures.Add("key_down_ms", MedianOf(30, [] { SimulateKeyStroke(VK_DOWN); }));
  figures.Add("key_page_down_ms", MedianOf(15, [] { SimulateKeyStroke(VK_NEXT); }));
  figures.Add("key_end_ms", Timed([] { SimulateKeyStroke(VK_END); }));
  figures.Add("key_page_up_ms", MedianOf(15, [] { SimulateKeyStroke(VK_PRIOR); }));
  figures.Add("key_home_ms", Timed([] { SimulateKeyStroke(VK_HOME); }));
  figures.Add("wheel_ms", MedianOf(15, [&] { s.Wheel(); }));

  const struct {
    const char* name;
    UINT command;
  } sorts[] = {{"sort_subject_ms", kCmSortBySubject},
               {"sort_author_ms", kCmSortByAuthor},
               {"sort_date_ms", kCmSortByDate},
               {"sort_threads_ms", kCmSortByThread}};
  for (const auto& sort : sorts) figures.Add(sort.name, Timed([&] { s.Command(sort.command); }));
  // The group opened again in an order without threads.
  s.Command(kCmSortBySubject);
  Settle();
  std::vector<double> toSorted;
  for (int i = 0; i < 5; ++i) {
    s.OpenGroup(kSmallGroup);
    Settle();
    toSorted.push_back(Timed([&] { s.OpenGroup(kBigGroup); }));
  }
  figures.Add("switch_to_big_by_subject_ms", Median(toSorted));
  s.FocusList();
  s.Command(kCmSortByThread);
  Settle();
  figures.Add("expand_all_ms", Timed([&] { s.Command(kCmExpandAll); }));
  std::printf("expanded_rows: %ld rows\n", s.List().GetView().RowCount());
  figures.Add("key_down_expanded_ms", MedianOf(30, [] { SimulateKeyStroke(VK_DOWN); }));
  figures.Add("collapse_all_ms", Timed([&] { s.Command(kCmCollapseAll); }));

  figures.Add("view_next_unread_ms", MedianOf(15, [&] { s.Command(kCmViewNextUnread); }));
  s.FocusList();
  figures.Add("select_all_ms", Timed([&] { s.Command(kCmSelectAll); }));
  figures.Add("key_down_all_selected_ms", Timed([] { SimulateKeyStroke(VK_DOWN, KEY_SHIFT); }));
  s.Command(kCmSelectAll);
  Settle();
  figures.Add("mark_selected_read_ms", Timed([&] { s.Command(kCmMarkRead); }));
  figures.Add("mark_selected_unread_ms", Timed([&] { s.Command(kCmMarkUnread); }));
  figures.Add("keep_selected_ms", Timed([&] { s.Command(kCmKeep); }));
  figures.Add("unkeep_selected_ms", Timed([&] { s.Command(kCmKeep); }));
  figures.Add("deselect_all_ms", Timed([&] { s.Command(kCmDeselectAll); }));
  figures.Add("mark_all_read_ms", Timed([&] { s.Command(kCmMarkAllRead); }));
  figures.Add("mark_all_unread_ms", Timed([&] { s.Command(kCmMarkAllUnread); }));
  figures.Add("find_missing_ms", Timed([&] {
                QueueMessageBoxAnswer(IDOK);
                s.List().Search("no such words anywhere", true);
              }));

  figures.Add("open_browser_ms", Timed([&] { s.Command(kCmOpenBrowser); }));
  figures.Add("close_browser_ms", Timed([&] { s.running.ActiveBrowser()->SendMessage(WM_CLOSE, 0, 0); }));

  // Every article read, then a purge that may remove them.
  s.OpenGroup(kBigGroup);
  Settle();
  s.Command(kCmMarkAllRead);
  Settle();
  figures.Add("purge_ms", Timed([&] {
                s.Groups().GetList()->SetFocus();
                s.Command(kCmPurge);
              }));
  std::printf("rows_after_purge: %ld rows\n", s.List().GetView().RowCount());
  s.FocusList();
  s.Command(kCmSelectAll);
  Settle();
  figures.Add("delete_all_ms", Timed([&] { s.Command(kCmDelete); }));
  std::printf("rows_after_delete: %ld rows\n", s.List().GetView().RowCount());
  figures.Add("exit_ms", Timed([&] { s.Command(kCmExit); }));
}

}  // namespace

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, true);
  if (argc == 3 && std::strcmp(argv[1], "--home") == 0) {
    std::string dir = argv[2];
    if (dir.back() != '/') dir += '/';
    OpenIniFile(dir.c_str());
    FillBigGroupHome();
    return 0;
  }
  const std::string dir = OpenBenchHome("bigroup");
  if (dir.empty()) return 1;
  FillBigGroupHome();
  // No confirmations: each would wait for an answer.
  for (const int id : {Setting::ConfirmMarkAllRead, Setting::ConfirmDeleteArticle,
                           Setting::ConfirmDeleteOpenMessage, Setting::PurgingConfirmPurgeOnExit})
    SetIntParam(id, 0);
  Figures figures;
  Run(figures);
  figures.Print();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_rss_mb: %.1f MB\n", usage.ru_maxrss / 1024.0);
  std::filesystem::remove_all(dir);
  return 0;
}
