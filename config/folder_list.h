// The folder combo box of the mail dialogs: the folders of the folders cabinet in the cabinet's
// order, starting on a given folder (or the first one), and the folder chosen in it.
#pragma once

#include <string>

#include "platform/win/windows.h"
#include "toolkit/f_list_box.h"

class FolderList : public FComboBox {
 public:
  // initialFolder: a group-database record, -1 for none.
  FolderList(TWindow* parent, int resourceId, LONG initialFolder);

  void SetupWindow() override;
  // The selected folder's group-database record; -1 when nothing is selected or no folder has
  // the selected name.
  LONG GetSelFolder() const;
  // A folder made while the dialog is open joins the list, selected.
  void AddFolder(const std::string& name);

 private:
  LONG initialFolder;
};

bool HasAnyFolder();
// The record of the folder with that name; -1 when there is none.
LONG FindFolderByName(const std::string& name);
// The text of the selected entry; empty when nothing is selected.
std::string GetComboSelText(const TComboBox& comboBox);
