/*
 * Runs a modal notice whose check box, read on both closing paths before FDialog takes over,
 * clears the ConfirmFollowupPoster setting.
 */
#include "compose/followup_poster_dlg.h"

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/windows.h"

namespace {

constexpr int kTemplate = 20709;
constexpr int kDoNotShow = 102;

}  // namespace

FollowupPosterDlg::FollowupPosterDlg(TWindow* parent) : FDialog(parent, kTemplate) {}

void FollowupPosterDlg::TakeCheckBox() {
  // The check box can be read only while the window exists; without a handle the setting stays as
  // it is.
  if (GetHandle() && IsDlgButtonChecked(GetHandle(), kDoNotShow) == BST_CHECKED)
    SetIntParam(Setting::ConfirmFollowupPoster, 0);
}

void FollowupPosterDlg::CloseWindow(int retVal) {
  TakeCheckBox();
  FDialog::CloseWindow(retVal);
}

void FollowupPosterDlg::Destroy(int retVal) {
  TakeCheckBox();
  FDialog::Destroy(retVal);
}

void ShowFollowupPosterDlg() {
  FollowupPosterDlg dialog(nullptr);
  dialog.RunModal();
}
