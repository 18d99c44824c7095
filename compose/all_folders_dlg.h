// The dialog that picks the destination of a copy or move from every folder but the current one.
#pragma once

#include "platform/win/windows.h"
#include "toolkit/f_dialog.h"

class CopyMenuMgr;
class FListBox;
class GroupCabinet;

class AllFoldersDlg : public FDialog {
 public:
  AllFoldersDlg(TWindow* parent, CopyMenuMgr& manager, bool move, LONG currentFolder);

  void SetupWindow() override;
  // The chosen folder's group-database record; -1 until OK.
  LONG GetChosenFolder() const { return chosenFolder; }

 protected:
  void CmOk();
  void CmManageMenu();
  DECLARE_RESPONSE_TABLE(AllFoldersDlg);

 private:
  CopyMenuMgr& manager;
  GroupCabinet& cabinet;
  bool move;
  LONG currentFolder;
  LONG chosenFolder = -1;
  FListBox* list;
};
