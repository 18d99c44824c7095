/*
 * Copies three on/off settings into check boxes when the dialog opens and back when it may close,
 * both driven by one table.
 */
#include "online/start_log_dlg.h"

#include "foundation/app_services.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kStartLogTemplate = 20622;

// Check box and setting, in template order.
constexpr struct {
  int box;
  int setting;
} kOptions[] = {
    {102, Setting::DebuggingWinsockLog},
    {103, Setting::DebuggingAppendLog},
    {104, Setting::DebuggingFileLog},
};

}  // namespace

StartLogDlg::StartLogDlg(TWindow* parent) : FDialog(parent, kStartLogTemplate) {}

void StartLogDlg::SetupWindow() {
  FDialog::SetupWindow();
  // The base class call comes first because the check boxes must exist. A nonzero setting shows as
  // checked.
  for (const auto& option : kOptions) CheckDlgItem(HWindow, option.box, GetIntParam(option.setting) != 0);
}

bool StartLogDlg::CanClose() {
  // A refusal by the base class leaves the settings untouched.
  if (!FDialog::CanClose()) return false;
  for (const auto& option : kOptions) SetIntParam(option.setting, IsDlgItemChecked(HWindow, option.box) ? 1 : 0);
  return true;
}

void RunDebugLogOptionsDlg() {
  StartLogDlg dialog(GetMainWindow());
  dialog.RunModal();
}
