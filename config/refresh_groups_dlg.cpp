/*
 * Shows three radio buttons whose index serves both as the stored setting and as the mode of the
 * queued task. SetupWindow selects the stored index, and CanClose saves the new one and queues the
 * task.
 */
#include "config/refresh_groups_dlg.h"

#include <algorithm>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"

namespace {

constexpr int kTemplate = 20603;
constexpr int kFirstChoice = 101;
constexpr int kChoiceCount = 3;

}  // namespace

RefreshGroupsDlg::RefreshGroupsDlg(TWindow* parent)
    : FDialog(parent, kTemplate), choice(this, kFirstChoice, kChoiceCount) {}

void RefreshGroupsDlg::SetupWindow() {
  FDialog::SetupWindow();
  choice.SetSelection(GetIntParam(Setting::GroupsRefreshMode));
}

bool RefreshGroupsDlg::CanClose() {
  if (!FDialog::CanClose()) return false;
  // A stored value below 0 leaves every button clear; keeping all extinct groups loses nothing.
  const int mode = std::max(choice.GetSelection(), 0);
  SetIntParam(Setting::GroupsRefreshMode, mode);
  // The result of queueing decides whether the dialog may close, so the user can try again after a
  // failure.
  return GetTaskMgr().QueueNewGroupsTask(true, mode);
}

void RunRefreshGroupsDlg(TWindow* parent) {
  RefreshGroupsDlg dialog(parent);
  dialog.RunModal();
}
