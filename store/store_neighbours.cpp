/*
 * Routes the store's calls to other parts of the program through one table of handlers that lives
 * as long as the process. Each free function looks up the table again on every call, so a replaced
 * handler takes effect at the next call. A handler set to an empty std::function makes its call
 * throw std::bad_function_call.
 */
#include "store/store_neighbours.h"

#include <sys/statvfs.h>

#include "foundation/ini_paths.h"
#include "toolkit/progress_dlg.h"

namespace {

StoreNeighbours Defaults() {
  StoreNeighbours n;
  n.hasActiveTasks = [] { return false; };
  n.queueNewArticlesTask = [](int, const SetN&) { return false; };
  n.queueRetrieveBodiesTask = [](const DocId&, const SetN&, bool) { return false; };
  n.isArticleListInUse = [](const DocId&) { return false; };
  n.isFolderInUse = [](const char*) { return false; };
  n.outBoxStats = [](std::uint32_t& size, std::uint32_t& used, std::uint32_t& needed) {
    size = used = needed = 0;
  };
  n.outBoxCompact = [](ProgressDlg&) {};
  n.runGroupPropsDlg = [](DefGroupProps&) { return false; };
  n.makeProgressDlg = [](TWindow* parent, DWORD templateId) {
    return std::make_unique<ProgressDlg>(parent, templateId, true);
  };
  n.freeDiskSpace = []() -> std::uint64_t {
    struct statvfs st;
    // A failed query reports 0 bytes, which a caller cannot tell from a full disk.
    if (::statvfs(HomePath("").c_str(), &st) != 0) return 0;
    // f_bavail counts blocks of f_frsize bytes that unprivileged users may use; widening it first
    // keeps the product in 64 bits.
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
  };
  return n;
}

}  // namespace

StoreNeighbours& GetStoreNeighbours() {
  // Built on the first call, so no other static object can meet it before its defaults are set.
  static StoreNeighbours neighbours = Defaults();
  return neighbours;
}

// Assigns into the same object, so references from GetStoreNeighbours stay valid but see the
// default handlers again.
void ResetStoreNeighbours() { GetStoreNeighbours() = Defaults(); }

bool TaskMgrHasActiveTasks() { return GetStoreNeighbours().hasActiveTasks(); }

bool TaskMgrQueueNewArticlesTask(int kind, const SetN& records) {
  return GetStoreNeighbours().queueNewArticlesTask(kind, records);
}

bool TaskMgrQueueRetrieveBodiesTask(const DocId& list, const SetN& positions, bool priority) {
  return GetStoreNeighbours().queueRetrieveBodiesTask(list, positions, priority);
}

bool TaskMgrIsArticleListInUse(const DocId& list) { return GetStoreNeighbours().isArticleListInUse(list); }

bool MailMgrIsFolderInUse(const char* folder) { return GetStoreNeighbours().isFolderInUse(folder); }

void OutBoxGetStats(std::uint32_t& size, std::uint32_t& used, std::uint32_t& needed) {
  GetStoreNeighbours().outBoxStats(size, used, needed);
}

void OutBoxCompact(ProgressDlg& progress) { GetStoreNeighbours().outBoxCompact(progress); }

bool RunGroupPropsDlg(DefGroupProps& props) { return GetStoreNeighbours().runGroupPropsDlg(props); }

std::unique_ptr<ProgressDlg> MakeProgressDlg(TWindow* parent, DWORD templateId) {
  return GetStoreNeighbours().makeProgressDlg(parent, templateId);
}

std::uint64_t GetFreeDiskSpace() { return GetStoreNeighbours().freeDiskSpace(); }
