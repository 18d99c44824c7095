// The Rename Folder dialog: shows the folder's name and takes a new one.
#pragma once

#include <string>

#include "platform/win/windows.h"
#include "store/group_file_view.h"
#include "toolkit/f_dialog.h"

class FEdit;

class RenameFolderDlg : public FDialog, public GroupFileView {
 public:
  RenameFolderDlg(TWindow* parent, DocMgr& manager, LONG folderRecord);

  void SetupWindow() override;
  // Refuses a blank name and another folder's name.
  bool CanClose() override;
  const std::string& GetOldName() const { return oldName; }
  // The accepted name; empty until OK.
  const std::string& GetNewName() const { return newName; }

 private:
  FEdit* nameEdit;
  std::string oldName;
  std::string newName;
};

// On OK with a name that differs (exactly) from the old one, the folder is renamed.
void RunRenameFolderDlg(TWindow* parent, LONG folderRecord);
void RunRenameFolderDlg(TWindow* parent, DocMgr& manager, LONG folderRecord);
