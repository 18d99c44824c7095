/*
 * Runs the program's own task manager against a local news server and takes timings from its log.
 * The main window passes connection messages to the manager, whose log lines reach LogView and are
 * stamped on arrival. Fetch and Bodies queue a task, pump messages until the closing log line
 * appears or time runs out, and then disconnect. A group has to go through Subscribe first, as
 * both work on the record number it returns.
 */
#include "bench/fetch/bench_program.h"

#include <algorithm>
#include <cstdio>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"
#include "platform/framework/window.h"
#include "platform/win/win_message_queue.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/new_groups_buf.h"
#include "tests/support/scripted_peer.h"

class MainWin : public TWindow {
 public:
  MainWin() : TWindow(nullptr) {}
  // Once Program's destructor has cleared mgr, nobody else takes the strings that come with a
  // message, so they are freed here.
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

class LogView : public View {
 public:
  explicit LogView(DocMgr& manager) : View(manager, DocId::MakeTaskMgr()) {}
  // Only for kNotifyLogLine is value read as a text pointer. The text is copied, and its time goes
  // in at the same index of times.
  void Notify(WORD code, WORD, LPARAM value) override {
    if (code != kNotifyLogLine) return;
    lines.emplace_back(reinterpret_cast<const char*>(value));
    times.push_back(Clock::now());
  }
  // The time of the first line that holds the text, or none.
  bool When(const std::string& text, Clock::time_point& at) const {
    // The earliest match wins, so lines left from a former run would answer for the new one; Fetch
    // and Bodies therefore call Clear before they queue.
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) {
        at = times[i];
        return true;
      }
    return false;
  }
  void Clear() {
    lines.clear();
    times.clear();
  }
  std::vector<std::string> lines;
  std::vector<Clock::time_point> times;
};

namespace {

// The condition is tested before the deadline, so one met during the last pump still counts even
// if that pump ran past the limit.
template <class F>
bool PumpUntil(F done, int limitMs) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    PumpWaitingMessages();
  }
  return true;
}

}  // namespace

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

Program::Program() : app("fetch") {
  window = new MainWin;
  app.SetMainWindow(window);
  window->Create();
  docs.RegisterDocType(new TaskMgrIndexEntry);
  docs.RegisterDocType(new CabinetIndexEntry);
  docs.RegisterDocType(new GroupFileIndexEntry);
  docs.RegisterDocType(new ArticleListIndexEntry);
  // Opening this view on the task manager's id yields the TaskMgr document taken below, so its
  // type has to be registered by now.
  log = std::make_unique<LogView>(docs);
  mgr = static_cast<TaskMgr*>(log->GetDocument());
  window->mgr = mgr;
}

Program::~Program() {
  // The window lets go of the manager before the view on it closes, so a late message cannot reach
  // it through the window.
  window->mgr = nullptr;
  log.reset();
}

LONG Program::Subscribe(const char* name) {
  GroupFileView groups(docs);
  std::unique_ptr<NewGroupsBuf> list(groups.GetGroupFile()->CreateNewGroupsBuf());
  list->AddGroup(name, true, 0);
  groups.GetGroupFile()->MergeGroupList(*list, 0, 0, nullptr);
  const LONG record = groups.GetGroupFile()->FindGroup(name, false);
  SetN records;
  records.Set(static_cast<std::uint32_t>(record));
  groups.GetGroupFile()->SetSubscribed(records, true);
  return record;
}

void Program::Forget(const char* name) {
  // A question would wait for an answer that nobody gives. The setting stays off afterwards.
  SetIntParam(Setting::ConfirmDeleteGroup, 0);
  GroupFileView groups(docs);
  SetN records;
  records.Set(static_cast<std::uint32_t>(groups.GetGroupFile()->FindGroup(name, false)));
  groups.GetGroupFile()->DeleteRecords(records);
}

Program::Timing Program::Fetch(const char* name, LONG record, std::uint16_t port) {
  SetStringParam(Setting::ServersNewsServer, "127.0.0.1");
  // A port above 32,767 turns negative here but keeps its 16 bits: 50000 is passed as -15536.
  SetIntParam(Setting::ServersNNTPPort, static_cast<std::int16_t>(port));
  log->Clear();
  SetN records;
  records.Set(static_cast<std::uint32_t>(record));
  Timing timing;
  const Clock::time_point start = Clock::now();
  mgr->QueueNewArticlesTask(0, records);
  Clock::time_point range, updating, finished;
  const bool done = PumpUntil([&] { return log->When("Finished retrieving new headers.", finished); }, 60000);
  {
    GroupFileView groups(docs);
    ArticleListView list(docs, groups.GetArticleListDocId(record), true);
    // Counted before the checks below, so stored is filled in even when ok stays false.
    timing.stored = list->GetCount();
  }
  Disconnect();
  // Success needs all three log lines and no line containing "rror", which matches both "Error"
  // and "error".
  if (!done || !log->When(" new headers for ", range) || !log->When(std::string("Updating ") + name + ".  Please wait.", updating) ||
      log->lines.end() != std::find_if(log->lines.begin(), log->lines.end(), [](const std::string& line) {
        return line.find("rror") != std::string::npos;
      })) {
    std::fprintf(stderr, "fetch of %s failed\n", name);
    PrintLog();
    return timing;
  }
  timing.ok = true;
  // Intake and merge add up to the whole fetch, while the range time overlaps both. With the range
  // line at 40 ms, updating at 900 and the end at 1000, they are 900, 100 and 960.
  timing.fetchMs = Ms(start, finished);
  timing.intakeMs = Ms(start, updating);
  timing.mergeMs = Ms(updating, finished);
  timing.rangeMs = Ms(range, finished);
  return timing;
}

Program::Timing Program::Fetch(const char* name, LONG record, ScriptedPeer& peer) {
  // The goodbye goes last in the script, so the caller must have added the greeting and the
  // replies already.
  peer.Expect("QUIT").Line("205 bye").ExpectClosed();
  peer.Start();
  Timing timing = Fetch(name, record, peer.Port());
  if (!peer.Wait()) {
    std::fprintf(stderr, "the server's script for %s failed: %s\n", name, peer.Failure().c_str());
    timing.ok = false;
  }
  return timing;
}

double Program::Bodies(LONG record, ScriptedPeer& peer, std::uint32_t& stored) {
  peer.Start();
  // Only the port is set here; the server address is the one an earlier Fetch stored. The caller's
  // script must also cover the goodbye, which is not added as it is in Fetch.
  SetIntParam(Setting::ServersNNTPPort, static_cast<std::int16_t>(peer.Port()));
  log->Clear();
  GroupFileView groups(docs);
  const DocId id = groups.GetArticleListDocId(record);
  ArticleListView list(docs, id, true);
  SetN positions;
  for (std::uint32_t p = 0; p < list->GetCount(); ++p) positions.Set(p);
  const Clock::time_point start = Clock::now();
  Clock::time_point finished;
  // If the task is refused, the wait is skipped and the call counts as failed.
  const bool done = mgr->QueueRetrieveBodiesTask(id, positions, false) &&
                    PumpUntil([&] { return log->When("Finished retrieving bodies.", finished); }, 60000);
  stored = 0;
  for (std::uint32_t p = 0; p < list->GetCount(); ++p) stored += list->IsBodyComplete(static_cast<long>(p)) ? 1 : 0;
  Disconnect();
  // Wait stands first so that the peer is waited for even when the task did not finish.
  if (!peer.Wait() || !done) {
    std::fprintf(stderr, "bodies failed: %s\n", peer.Failure().c_str());
    PrintLog();
    return -1;
  }
  return Ms(start, finished);
}

void Program::Disconnect() {
  mgr->DisconnectAll(false, false);
  // The connection closes while messages are pumped, so this waits up to ten seconds for the news
  // slot to empty before the next run.
  PumpUntil([&] { return !mgr->Connection(TaskMgr::kNewsSlot); }, 10000);
}

void Program::PrintLog() const {
  for (const std::string& line : log->lines) std::fprintf(stderr, "  %s\n", line.c_str());
}
