#include "toolkit/progress_dlg.h"

#include <algorithm>

#include "foundation/resource_string.h"
#include "platform/framework/gauge.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_position.h"
#include "platform/win/win_timer.h"
#include "platform/win/win_window.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kGaugePlace = 22;
constexpr int kCaptionBuffer = 256;
constexpr WPARAM kSizeMinimized = 1;

}  // namespace

DEFINE_RESPONSE_TABLE(ProgressDlg, FDialog,
                      Response::Command<&ProgressDlg::CmCancel>(IDCANCEL),
                      Response::Message<&ProgressDlg::EvSize>(WM_SIZE),
                      Response::Message<&ProgressDlg::EvSysClose>(WM_CLOSE))

ProgressDlg::ProgressDlg(TWindow* parent, DWORD templateId, bool withGauge)
    : FDialog(parent, LOWORD(templateId)), minimizedCaptionId(HIWORD(templateId)) {
  if (withGauge) gauge = new TGauge(this, "%d%%", kGaugePlace, 0, 0, 0, 0, true);
}

ProgressDlg::~ProgressDlg() {
  if (HWindow) EnableParent(true);
}

bool ProgressDlg::Create() {
  if (!FDialog::Create()) return false;
  ::ShowWindow(HWindow, SW_SHOW);
  EnableParent(false);
  return true;
}

void ProgressDlg::Destroy(int result) {
  EnableParent(true);
  FDialog::Destroy(result);
}

void ProgressDlg::SetupWindow() {
  FDialog::SetupWindow();
  char text[kCaptionBuffer] = {};
  ::GetWindowText(HWindow, text, kCaptionBuffer);
  caption = text;
  if (gauge && gauge->GetHandle()) gauge->MoveWindow(GetDlgItemRect(HWindow, kGaugePlace), false);
  SetFocus();
}

void ProgressDlg::BeginStage(std::uint16_t weight) {
  // A share of 100 is the implicit first stage, which adds nothing to the base.
  if (share != 100) base = static_cast<std::int16_t>(base + share);
  share = static_cast<std::int16_t>((100 - base) * static_cast<int>(weight) / 100);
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
  // The product in 64 bits: a large done count must not wrap into a negative percentage.
  const std::int64_t part = std::int64_t{share} * doneNow / std::max<LONG>(totalNow, 1);
  SetPercent(static_cast<std::int16_t>(part + base));
}

int ProgressDlg::GetPercent() const { return gauge ? gauge->GetValue() : 0; }

void ProgressDlg::SetPercent(int value) {
  const bool moved = gauge && value != gauge->GetValue();
  if (moved) {
    gauge->SetValue(value);
    if (HWindow && ::IsIconic(HWindow)) ::SetWindowText(HWindow, MinimizedCaption(value).c_str());
  }
  // The waiting input (Cancel, repaints) is taken whenever the gauge moves and at least every
  // kPumpEveryMs between, not after each of thousands of articles: pumping costs more than
  // purging one.
  const DWORD now = ::GetTickCount();
  if (moved || !pumped || now - lastPump >= kPumpEveryMs) {
    pumped = true;
    lastPump = now;
    PumpWaitingMessages();
  }
}

void ProgressDlg::SetItemText(int controlId, const std::string& text) {
  if (HWindow) SetDlgItemString(HWindow, controlId, text);
}

std::string ProgressDlg::GetItemText(int controlId) const {
  return HWindow ? GetDlgItemString(HWindow, controlId) : std::string();
}

void ProgressDlg::CmCancel() { cancelled = 1; }

void ProgressDlg::EvSize(WPARAM sizeType, LPARAM) {
  const HWND parent = Parent ? Parent->GetHandle() : nullptr;
  if (sizeType == kSizeMinimized) {
    minimized = true;
    if (parent && ::IsWindowVisible(parent)) {
      ::ShowWindow(parent, SW_HIDE);
      parentHidden = true;
    }
    ::SetWindowText(HWindow, MinimizedCaption(GetPercent()).c_str());
  } else if (minimized) {
    // Only a parent that the minimizing hid is shown again.
    if (parent && parentHidden) ::ShowWindow(parent, SW_SHOW);
    minimized = parentHidden = false;
    ::SetWindowText(HWindow, caption.c_str());
  }
}

// The dialog cannot be closed from its system menu: only the operation ends it.
void ProgressDlg::EvSysClose() {}

void ProgressDlg::EnableParent(bool enable) const {
  if (Parent && Parent->GetHandle()) ::EnableWindow(Parent->GetHandle(), enable);
}

std::string ProgressDlg::MinimizedCaption(int percent) const {
  return minimizedCaptionId ? FormatResourceString(minimizedCaptionId, percent) : std::string();
}
