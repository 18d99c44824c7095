// A group of 31,999 threaded articles (the most a database holds) opened into the message list pane of an offscreen browser
// window (the list pane zoomed to 720 by 600 pixels): the time from the open request to the
// first painted rows, of re-sorting by subject and back to threads, and of expanding every
// thread and of marking every article read, each including the repaint.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/bench_home.h"
#include "bench/common/overview_data.h"
#include "browser/article_list_pane.h"
#include "browser/browse_win_client.h"
#include "foundation/big_array.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/application.h"
#include "platform/win/platform_init.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/docmgr/document.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/new_articles_buf.h"
#include "store/new_groups_buf.h"
#include "store/retrieval_range.h"
#include "store/sort_orders.h"
#include "toolkit/header_win.h"

namespace {

constexpr char kGroup[] = "alt.bench";

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

template <class F>
double Timed(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return Ms(std::chrono::steady_clock::now() - start);
}

// The group with every overview line merged into its article database; its item in the list.
LONG MakeGroup(DocMgr& docs) {
  GroupFileView groups(docs);
  std::unique_ptr<NewGroupsBuf> names(groups.GetGroupFile()->CreateNewGroupsBuf());
  names->AddGroup(kGroup, true, 0);
  groups.GetGroupFile()->MergeGroupList(*names, 0, 0, nullptr);
  const LONG record = groups.GetGroupFile()->FindGroup(kGroup, false);
  ArticleListView list(docs, groups.GetArticleListDocId(record), true);
  // A database holds at most 31,999 articles beside its header record, as in the fetch benchmark.
  std::vector<std::string> overview = bench_data::MakeOverview();
  overview.erase(overview.begin());
  const auto count = static_cast<std::uint32_t>(overview.size());
  const std::uint32_t first = bench_data::kFirstNumber + 1;
  std::unique_ptr<NewArticlesBuf> buffer = list->CreateNewArticlesBuf(kRetrieveAll, count, first, first + count - 1);
  for (std::string& line : overview) buffer->AddXoverLine(line.data());
  list->MergeNewArticles(*buffer, true);
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, true);
  const std::string dir = OpenBenchHome("messagelist");
  if (dir.empty()) return 1;
  SetIntParam(Setting::BrowserCollapseThreads, 1);
  SetIntParam(Setting::ViewAutoOpenMode, 0);

  int result = 1;
  {
    TApplication app("kolvi");
    DocMgr docs;
    docs.RegisterDocType(new CabinetIndexEntry);
    docs.RegisterDocType(new GroupFileIndexEntry);
    docs.RegisterDocType(new ArticleListIndexEntry);
    const LONG record = MakeGroup(docs);
    GroupFileView groups(docs);
    const DocId listId = groups.GetArticleListDocId(record);

    auto* frame = new TWindow(nullptr, "Message list bench");
    frame->Attr.Style = WS_POPUP | WS_VISIBLE;
    frame->Attr.X = frame->Attr.Y = 0;
    frame->Attr.W = 720;
    frame->Attr.H = 600;
    ArticleListPane* pane = nullptr;
    // The other two places hold message lists of no group.
    auto* client = new BrowseWinClient(frame, TRect(0, 0, 720, 600), [&](BrowseWinClient& c) {
      pane = new ArticleListPane(&c, docs);
      return std::array<Pane*, 3>{new ArticleListPane(&c, docs), pane, new ArticleListPane(&c, docs)};
    });
    client->Attr.X = client->Attr.Y = 0;
    client->Attr.W = 720;
    client->Attr.H = 600;
    app.SetMainWindow(frame);
    frame->Create();
    client->SetActivePane(pane);
    client->ToggleZoom();
    PumpWaitingMessages();
    ListBrowser& list = *pane->GetListBrowser();
    auto repaint = [&] {
      list.UpdateWindow();
      pane->GetHeaderWin()->UpdateWindow();
    };

    const double openMs = Timed([&] {
      pane->ShowArticleList(listId, false);
      repaint();
    });
    const long collapsedRows = pane->GetView().RowCount();
    const double expandMs = Timed([&] {
      pane->GetView().ExpandAll();
      repaint();
    });
    const long expandedRows = pane->GetView().RowCount();
    const double collapseMs = Timed([&] {
      pane->GetView().CollapseAll();
      repaint();
    });
    GroupCabinet& cabinet = pane->GetView().GetList()->GetCabinet();
    const SetN item(static_cast<std::uint32_t>(pane->GetView().GetList()->GetCabinetIndex()), 1);
    const double subjectMs = Timed([&] {
      cabinet.SetSortOrder(item, kSortSubject);
      repaint();
    });
    const double threadsMs = Timed([&] {
      cabinet.SetSortOrder(item, kSortThreads);
      repaint();
    });
    // The pane's own share of a re-sort: the notice of a new order, its rows rebuilt and repainted.
    const double viewMs = Timed([&] {
      BigArray<long> same(pane->GetView().GetList()->GetCount(), MapInserted{0, 0});
      pane->GetView().Notify(kNotifyReindexed, 1, reinterpret_cast<LPARAM>(&same));
      repaint();
    });

    // Every article changes once: one row notice each.
    const double markMs = Timed([&] {
      pane->GetView().GetList()->MarkAllRead(true);
      repaint();
    });

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("articles: %u articles\n", pane->GetView().GetList()->GetCount());
    std::printf("thread_rows: %ld rows\n", collapsedRows);
    std::printf("visible_rows: %d rows\n", list.GetVisibleRows());
    std::printf("open_ms: %.1f ms\n", openMs);
    std::printf("resort_ms: %.1f ms\n", subjectMs);
    std::printf("resort_threads_ms: %.1f ms\n", threadsMs);
    std::printf("resort_rows_ms: %.1f ms\n", viewMs);
    std::printf("expand_all_ms: %.1f ms\n", expandMs);
    std::printf("collapse_all_ms: %.1f ms\n", collapseMs);
    std::printf("mark_all_read_ms: %.1f ms\n", markMs);
    std::printf("peak_rss_mb: %.1f MB\n", usage.ru_maxrss / 1024.0);
    result = expandedRows == static_cast<long>(bench_data::kArticles - 1) ? 0 : 1;
  }
  std::filesystem::remove_all(dir);
  return result;
}
