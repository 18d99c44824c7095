// Online errors reach the user one at a time, from the message loop, never from inside a socket
// or timer handler; one that comes while another is shown is only logged.
#include "foundation/resource_string.h"
#include "online/connection_dialogs.h"
#include "online/task_mgr.h"

namespace {

constexpr int kStartingTask = 4521;

}  // namespace

bool TaskMgr::ShowTaskError(int slot, const std::string& when, const std::string& reason, bool ask) {
  SetStatus(slot, {}, -1, true, true);
  LogLine(slot, reason);
  if (errorDialogOpen_) return false;
  errorDialogOpen_ = true;
  bool stop = false;
  try {
    stop = dialogs_ && dialogs_->RunTaskErrorDlg(when, reason, ask) == IDOK && ask;
  } catch (...) {
  }
  errorDialogOpen_ = false;
  return stop;
}

void TaskMgr::ReportTaskStartError(const std::string& text) {
  ShowTaskError(kNoSlot, ResourceString(kStartingTask), text, false);
}
