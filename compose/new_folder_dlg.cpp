/*
 * Asks for a folder name and adds the folder to the group file once the name has passed the check.
 */
#include "compose/new_folder_dlg.h"

#include "compose/folder_name_check.h"
#include "store/docmgr/doc_mgr.h"
#include "toolkit/f_edit.h"

namespace {

constexpr int kPlainTemplate = 20595;
constexpr int kInboxTemplate = 20702;
constexpr int kNameEdit = 101;

}  // namespace

NewFolderDlg::NewFolderDlg(TWindow* parent, DocMgr& manager, bool inbox)
    : FDialog(parent, inbox ? kInboxTemplate : kPlainTemplate),
      GroupFileView(manager),
      nameEdit(new FEdit(this, kNameEdit, true, true, kFolderNameLimit)) {}

bool NewFolderDlg::CanClose() {
  if (!FDialog::CanClose()) return false;
  const std::string typed = nameEdit->GetText();
  if (!CheckFolderName(*GetGroupFile(), typed, nullptr)) return false;
  // Set after the check has passed, so a refused or cancelled entry leaves name empty.
  // RunNewFolderDlg reads it from here once the dialog has ended.
  name = typed;
  return true;
}

LONG RunNewFolderDlg(TWindow* parent, DocMgr& manager, bool inbox) {
  NewFolderDlg dialog(parent, manager, inbox);
  if (dialog.RunModal() != IDOK) return -1;
  // AddFolder's own result is passed on.
  return dialog.GetGroupFile()->AddFolder(dialog.GetName().c_str());
}

LONG RunNewFolderDlg(TWindow* parent, bool inbox) { return RunNewFolderDlg(parent, GetDocMgr(), inbox); }
