// The status line, the task pane and the log lines that the connections share.
#include <algorithm>

#include "foundation/app_services.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/debug_log.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"

namespace {

constexpr int kTasksText = 4522;
constexpr int kOnlineText = 4523;
constexpr int kOfflineText = 4524;

// Indexed by slot number, so the order must follow the slot constants. Tag gives a number outside
// 0 to kNoSlot the tag of kNoSlot.
const char* const kTags[] = {"BACK", "MAIL", "POP ", "FORG", "IDLE", "TASK"};

}  // namespace

const char* TaskMgr::Tag(int slot) { return slot >= 0 && slot <= kNoSlot ? kTags[slot] : kTags[kNoSlot]; }

// The order lists slots from the front, with -1 filling the unused places at the end. Removing 0
// from 2, 0, 1, -1 closes the gap and gives 2, 1, -1, -1; a slot that is not listed changes
// nothing.
void TaskMgr::RemoveFromOrder(int slot) {
  auto found = std::find(order_.begin(), order_.end(), slot);
  if (found == order_.end()) return;
  std::move(found + 1, order_.end(), found);
  order_.back() = -1;
}

void TaskMgr::MoveToFront(int slot) {
  auto place = std::find(order_.begin(), order_.end(), slot);
  // An unlisted slot takes over the last place, whose content is lost: bringing 1 into 2, 0, -1,
  // -1 gives 1, 2, 0, -1. A listed slot only shifts those before it.
  if (place == order_.end()) --place;
  std::move_backward(order_.begin(), place, place + 1);
  order_.front() = slot;
}

void TaskMgr::SetStatus(int slot, const std::string& text, int percent, bool remove, bool noLog) {
  if (remove) {
    RemoveFromOrder(slot);
    if (order_.front() == -1) {
      shownPercent_ = percent;
      ShowStatus(text);
    } else if (const TaskMgrX* next = connections_[order_.front()].get()) {
      // The slot active before takes the line back with what it last reported.
      shownPercent_ = next->StatusPercent();
      ShowStatus(next->StatusText());
    } else {
      shownPercent_ = -1;
      ShowStatus({});
    }
  } else if (order_.front() == slot) {
    shownPercent_ = percent;
    ShowStatus(text);
  } else if (percent != 0 && shownPercent_ != -1) {
    // Another slot's progress is running and this report does not start one.
  } else {
    // A report gets here when it starts at 0 percent or no progress is shown. With 40 on the line,
    // another slot's 10 is left out but its 0 takes over. kNoSlot stays out of the order, because
    // its entries index connections_.
    if (slot < kSlotCount) MoveToFront(slot);
    shownPercent_ = percent;
    ShowStatus(text);
  }
  if (!noLog) LogLine(slot, text);
}

void TaskMgr::ShowStatus(const std::string& text) {
  shownText_ = text;
  SetStatusProgress(text.c_str(), shownPercent_ < 0 ? 0 : shownPercent_);
}

void TaskMgr::LogLine(int slot, const std::string& text) {
  std::string line = std::string(Tag(slot)) + " " + text;
  WriteDebugLogLine(line.c_str());
  // The views get the text without the tag, as a pointer that is valid only as long as the
  // caller's string.
  NotifyViews(kNotifyLogLine, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TaskMgr::LogLinesReceived(int slot, DWORD count) {
  if (IsVerboseLog()) LogLine(slot, FormatString("   >[Lines received: %lu]", static_cast<unsigned long>(count)));
}

bool TaskMgr::IsVerboseLog() { return IsDebugLogOpen() || GetIntParam(Setting::DebuggingVerboseLog) != 0; }

bool TaskMgr::IdleAction() {
  bool online = false;
  bool moreWork = false;
  int count = 0;
  for (const auto& connection : connections_) {
    if (!connection) continue;
    online = true;
    int tasks = connection->TaskCount();
    // TaskCount can be -1, which must not lower the sum: slots with 2 and -1 and an active SMTP
    // session give 3.
    if (tasks > 0) count += tasks;
    if (connection->IdleStep()) moreWork = true;
  }
  if (HasActiveSmtpSession()) ++count;
  // The pane is rewritten only on a change, since this runs again and again in idle time.
  if (count != lastTaskCount_ || online != lastOnline_) {
    lastTaskCount_ = count;
    lastOnline_ = online;
    paneText_ = count > 0 ? FormatResourceString(kTasksText, count) : ResourceString(online ? kOnlineText : kOfflineText);
    SetStatusTasks(paneText_.c_str());
  }
  return moreWork;
}
