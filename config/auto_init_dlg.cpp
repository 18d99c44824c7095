/*
 * Loads a radio group and a check box from the members at setup and stores both back once the base
 * class lets the dialog close.
 */
#include "config/auto_init_dlg.h"

#include <algorithm>

#include "config/reader_files.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kFirstReader = 101;
constexpr int kCopyGroupsBox = 105;

}  // namespace

AutoInitDlg::AutoInitDlg(TWindow* parent, std::uint16_t reader, bool copyGroups)
    : FDialog(parent, kTemplateId), readers(this, kFirstReader, kReaderCount), reader(reader), copyGroups(copyGroups) {}

void AutoInitDlg::SetupWindow() {
  FDialog::SetupWindow();
  readers.SetSelection(reader);
  CheckDlgItem(GetHandle(), kCopyGroupsBox, copyGroups);
}

bool AutoInitDlg::CanClose() {
  if (!FDialog::CanClose()) return false;
  // With no button checked the selection is negative; std::max makes it 0, where the cast alone
  // would turn -1 into 65535.
  reader = static_cast<std::uint16_t>(std::max(readers.GetSelection(), 0));
  copyGroups = IsDlgItemChecked(GetHandle(), kCopyGroupsBox);
  return true;
}
