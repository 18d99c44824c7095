#include "toolkit/progress_dlg.h"

#include <algorithm>

#include "platform/framework/window.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_window.h"

namespace {

void EnableParent(TWindow* parent, bool enable) {
  if (parent && parent->GetHandle()) EnableWindow(parent->GetHandle(), enable ? TRUE : FALSE);
}

}  // namespace

ProgressDlg::ProgressDlg(TWindow* parent, DWORD, bool gauge) : parent(parent), gauge(gauge) {}

ProgressDlg::~ProgressDlg() = default;

bool ProgressDlg::Create() {
  EnableParent(parent, false);
  return true;
}

void ProgressDlg::Destroy(int) { EnableParent(parent, true); }

void ProgressDlg::BeginStage(std::uint16_t weight) {
  // A stage of the whole 100 percent (the implicit first one) adds nothing to the base.
  if (share != 100) base += share;
  share = weight * (100 - base) / 100;
  done = 0;
}

void ProgressDlg::SetTotal(LONG amount) { total = std::max<LONG>(amount, 1); }

void ProgressDlg::SetDone(LONG amount) {
  done = amount;
  SetProgress(done, total);
}

void ProgressDlg::AddDone(LONG amount) {
  done += amount;
  SetProgress(done, total);
}

void ProgressDlg::SetProgress(LONG doneNow, LONG totalNow) {
  if (totalNow < 1) totalNow = 1;
  SetPercent(static_cast<std::int16_t>(static_cast<std::int32_t>(share) * doneNow / totalNow + base));
}

void ProgressDlg::SetPercent(int value) {
  if (gauge) percent = value;
  PumpWaitingMessages();
}

void ProgressDlg::SetItemText(int controlId, const std::string& text) { lines[controlId] = text; }

std::string ProgressDlg::GetItemText(int controlId) const {
  auto it = lines.find(controlId);
  return it == lines.end() ? std::string() : it->second;
}
