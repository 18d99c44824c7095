/*
 * Runs a modal folder chooser from its own constructor, so the caller gets a finished answer from
 * GetChosenFolder. AddNewFolderToList is a free function that any dialog with a FolderList can
 * use.
 */
#include "config/select_inbox_dlg.h"

#include "compose/new_folder_dlg.h"
#include "config/folder_list.h"
#include "online/mail_router.h"

namespace {

constexpr int kFolderCombo = 101;
constexpr int kNewFolder = 102;

}  // namespace

// A double click on a folder does the same as OK.
DEFINE_RESPONSE_TABLE(SelectInboxDlg, FDialog, Response::Command<&SelectInboxDlg::CmNewFolder>(kNewFolder),
                      Response::ChildNotify<&SelectInboxDlg::CmOk>(kFolderCombo, CBN_DBLCLK))

SelectInboxDlg::SelectInboxDlg(TWindow* parent, const MailRouter& router)
    : FDialog(parent, kTemplateId), router(router), folders(new FolderList(this, kFolderCombo, -1)) {
  // By now every member is initialized, so CanClose can store into chosenFolder while the dialog
  // runs.
  RunModal();
}

bool SelectInboxDlg::CanClose() {
  if (!FDialog::CanClose()) return false;
  chosenFolder = folders->GetSelFolder();
  return true;
}

void SelectInboxDlg::CmNewFolder() { AddNewFolderToList(this, router, *folders); }

void AddNewFolderToList(TWindow* dialog, const MailRouter& router, FolderList& folders) {
  const LONG folder = RunNewFolderDlg(dialog, router.GetManager(), false);
  // A negative result means there is no new folder to add, and the list stays as it was.
  if (folder >= 0) folders.AddFolder(router.FolderName(folder));
}
