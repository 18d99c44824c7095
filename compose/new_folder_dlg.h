// The New Folder dialog: a plain form, and one that asks for the folder that receives inbound
// e-mail and offers "Inbox".
#pragma once

#include <string>

#include "platform/win/windows.h"
#include "store/group_file_view.h"
#include "toolkit/f_dialog.h"

class FEdit;

class NewFolderDlg : public FDialog, public GroupFileView {
 public:
  NewFolderDlg(TWindow* parent, DocMgr& manager, bool inbox);

  // Refuses a blank name and one that is in use.
  bool CanClose() override;
  // The accepted name, without surrounding blanks; empty until OK.
  const std::string& GetName() const { return name; }

 private:
  FEdit* nameEdit;
  std::string name;
};

// The new folder's group-database record, or -1 when cancelled.
LONG RunNewFolderDlg(TWindow* parent, bool inbox);
// The same on a given document manager.
LONG RunNewFolderDlg(TWindow* parent, DocMgr& manager, bool inbox);
