/*
 * Asks for a folder's new name and carries the rename through to the settings that refer to the
 * folder by name. CanClose checks the typed text and keeps it as the new name; RunRenameFolderDlg
 * acts on it only after OK, renaming the folder first and then updating the settings.
 */
#include "compose/rename_folder_dlg.h"

#include "compose/folder_name_check.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/win_dialog.h"
#include "store/docmgr/doc_mgr.h"
#include "toolkit/f_edit.h"

namespace {

constexpr int kTemplate = 20682;
constexpr int kOldName = 101;
constexpr int kNameEdit = 102;

}  // namespace

RenameFolderDlg::RenameFolderDlg(TWindow* parent, DocMgr& manager, LONG folderRecord)
    : FDialog(parent, kTemplate),
      GroupFileView(manager),
      nameEdit(new FEdit(this, kNameEdit, true, true, kFolderNameLimit)),
      oldName(GetGroupFile()->GetItem(folderRecord).name) {}

void RenameFolderDlg::SetupWindow() {
  FDialog::SetupWindow();
  ::SetDlgItemText(GetHandle(), kOldName, oldName.c_str());
}

bool RenameFolderDlg::CanClose() {
  if (!FDialog::CanClose()) return false;
  const std::string typed = nameEdit->GetText();
  // The old name goes along so that the folder's own name is not refused as already taken.
  if (!CheckFolderName(*GetGroupFile(), typed, &oldName)) return false;
  newName = typed;
  return true;
}

void RunRenameFolderDlg(TWindow* parent, DocMgr& manager, LONG folderRecord) {
  RenameFolderDlg dialog(parent, manager, folderRecord);
  // The comparison is exact, so changing "News" to "news" still counts as a rename.
  if (dialog.RunModal() != IDOK || dialog.GetNewName() == dialog.GetOldName()) return;
  dialog.GetGroupFile()->RenameFolder(folderRecord, dialog.GetNewName().c_str());
  // The folders that the import and the all-folders dialog remember by name follow the new one.
  bool remembered = false;
  // Either setting, both or none may hold the old name; one flush afterwards covers them all.
  for (int id : {Setting::ArticleImportFileFolder, Setting::GroupsLastFolderSelection}) {
    if (dialog.GetOldName() != GetStringParam(id)) continue;
    SetStringParam(id, dialog.GetNewName().c_str());
    remembered = true;
  }
  if (remembered) FlushSettings();
}

void RunRenameFolderDlg(TWindow* parent, LONG folderRecord) { RunRenameFolderDlg(parent, GetDocMgr(), folderRecord); }
