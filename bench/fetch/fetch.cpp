// "Get new headers" end to end over loopback: a scripted news server on 127.0.0.1 serves the
// intake benchmark's group; the program connects, logs in, sends "GROUP" and "XOVER", takes the reply
// into the group's new-header buffer and merges it into a fresh article database.
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_home.h"
#include "bench/common/overview_data.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_message_queue.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/new_groups_buf.h"
#include "tests/support/scripted_peer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr char kGroup[] = "alt.bench";

class MainWin : public TWindow {
 public:
  MainWin() : TWindow(nullptr) {}
  LRESULT EvTaskMgrMsg(WPARAM wParam, LPARAM lParam) {
    if (mgr)
      mgr->HandleConnectionMsg(wParam, lParam);
    else
      delete reinterpret_cast<ErrorDisplayStrings*>(lParam);
    return 0;
  }
  TaskMgr* mgr = nullptr;
  DECLARE_RESPONSE_TABLE(MainWin);
};
DEFINE_RESPONSE_TABLE(MainWin, TWindow, Response::Message<&MainWin::EvTaskMgrMsg>(WM_TASKMGR))

// Keeps the time at which each log line arrived.
class LogView : public View {
 public:
  explicit LogView(DocMgr& manager) : View(manager, DocId::MakeTaskMgr()) {}
  void Notify(WORD code, WORD, LPARAM value) override {
    if (code != kNotifyLogLine) return;
    lines.emplace_back(reinterpret_cast<const char*>(value));
    times.push_back(Clock::now());
  }
  // The time of the first line with the text, or none.
  bool When(const std::string& text, Clock::time_point& at) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) {
        at = times[i];
        return true;
      }
    return false;
  }
  std::vector<std::string> lines;
  std::vector<Clock::time_point> times;
};

template <class F>
bool PumpUntil(F done, int limitMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    PumpWaitingMessages();
  }
  return true;
}

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string XoverReply(const std::vector<std::string>& lines) {
  std::string reply = "224 overview follows\r\n";
  for (const std::string& line : lines) reply += (line[0] == '.' ? "." : "") + line + "\r\n";
  return reply + ".\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = OpenBenchHome("fetch");
  if (dir.empty()) return 1;
  PlatformInstance platform(argc, argv, true);
  // A database holds at most 31,999 articles beside its header record: the first one is
  // already expired on the server, as in the intake benchmark's full merge.
  std::vector<std::string> overview = bench_data::MakeOverview();
  overview.erase(overview.begin());
  const auto count = static_cast<std::uint32_t>(overview.size());
  const unsigned long first = bench_data::kFirstNumber + 1, last = first + count - 1;

  ScriptedPeer peer(120000);
  peer.Line("200 news").Expect("MODE READER").Line("200 ok");
  peer.Expect(std::string("GROUP ") + kGroup).Line(FormatString("211 %u %lu %lu %s", count, first, last, kGroup));
  peer.Expect(FormatString("XOVER %lu-%lu", first, last)).Send(XoverReply(overview));
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  peer.Start();
  SetStringParam(Setting::ServersNewsServer, "127.0.0.1");
  SetIntParam(Setting::ServersNNTPPort, static_cast<std::int16_t>(peer.Port()));

  int result = 1;
  {
    TApplication app("fetch");
    auto* window = new MainWin;
    app.SetMainWindow(window);
    window->Create();
    DocMgr docs;
    docs.RegisterDocType(new TaskMgrIndexEntry);
    docs.RegisterDocType(new CabinetIndexEntry);
    docs.RegisterDocType(new GroupFileIndexEntry);
    docs.RegisterDocType(new ArticleListIndexEntry);
    SetN records;
    LONG record = -1;
    {
      GroupFileView groups(docs);
      std::unique_ptr<NewGroupsBuf> list(groups.GetGroupFile()->CreateNewGroupsBuf());
      list->AddGroup(kGroup, true, 0);
      groups.GetGroupFile()->MergeGroupList(*list, 0, 0, nullptr);
      record = groups.GetGroupFile()->FindGroup(kGroup, false);
      records.Set(static_cast<std::uint32_t>(record));
      groups.GetGroupFile()->SetSubscribed(records, true);
    }
    auto log = std::make_unique<LogView>(docs);
    auto* mgr = static_cast<TaskMgr*>(log->GetDocument());
    window->mgr = mgr;

    const Clock::time_point start = Clock::now();
    mgr->QueueNewArticlesTask(0, records);
    Clock::time_point updating, finished;
    const bool done = PumpUntil([&] { return log->When("Finished retrieving new headers.", finished); }, 60000);
    std::uint32_t stored = 0;
    {
      GroupFileView groups(docs);
      ArticleListView list(docs, groups.GetArticleListDocId(record), true);
      stored = list->GetCount();
    }
    mgr->DisconnectAll(false, false);
    PumpUntil([&] { return !mgr->Connection(TaskMgr::kNewsSlot); }, 10000);
    const bool served = peer.Wait();
    if (!done || !served || !log->When(std::string("Updating ") + kGroup + ".  Please wait.", updating)) {
      std::fprintf(stderr, "fetch failed: %s\n", peer.Failure().c_str());
      for (const std::string& line : log->lines) std::fprintf(stderr, "  %s\n", line.c_str());
    } else {
      const double fetchMs = Ms(start, finished);
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      std::printf("headers: %u headers\n", stored);
      std::printf("reply_bytes: %zu bytes\n", XoverReply(overview).size());
      std::printf("fetch_ms: %.1f ms\n", fetchMs);
      std::printf("receive_and_intake_ms: %.1f ms\n", Ms(start, updating));
      std::printf("merge_ms: %.1f ms\n", Ms(updating, finished));
      std::printf("fetch_headers_per_s: %.0f /s\n", stored / (fetchMs / 1000));
      std::printf("peak_rss_mb: %.1f MB\n", usage.ru_maxrss / 1024.0);
      result = stored == count ? 0 : 1;
    }
    window->mgr = nullptr;
    log.reset();
  }
  std::filesystem::remove_all(dir);
  return result;
}
