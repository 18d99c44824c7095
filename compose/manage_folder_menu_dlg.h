// The dialog that chooses the folders of the Copy to Folder and Move to Folder popups and their
// order: all other folders on the left, the menu on the right with an empty row that stands for
// "append here".
#pragma once

#include <string>
#include <vector>

#include "toolkit/f_dialog.h"

class FListBox;
class GroupCabinet;

class ManageFolderMenuDlg : public FDialog {
 public:
  ManageFolderMenuDlg(TWindow* parent, GroupCabinet& cabinet, std::vector<std::string> menuNames,
                      std::string preselect);

  void SetupWindow() override;
  // The menu as it stands, in order.
  std::vector<std::string> GetMenuNames() const;

 protected:
  void CmAdd();
  void CmDelete();
  void CmOk();
  void UpdateButtons();
  DECLARE_RESPONSE_TABLE(ManageFolderMenuDlg);

 private:
  int MenuFolderCount() const;

  GroupCabinet& cabinet;
  std::vector<std::string> menuNames;
  std::string preselect;
  FListBox* folderList;
  FListBox* menuList;
};
