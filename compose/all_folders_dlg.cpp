/*
 * Lists the cabinet's folders by name and turns the chosen row back into a record index on OK.
 * Three numberings meet here: list rows, cabinet items and record indexes. Each row carries its
 * item number as item data, and the cabinet converts that to a record index. The chosen name is
 * saved in a setting to preselect it next time.
 */
#include "compose/all_folders_dlg.h"

#include <string>

#include "compose/copy_menu_mgr.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_string.h"
#include "store/cabinet.h"
#include "toolkit/f_list_box.h"

namespace {

constexpr int kTemplate = 20680;
constexpr int kFolderList = 101;
constexpr int kManageMenu = 102;
constexpr unsigned kMoveCaption = 4865;
constexpr unsigned kCopyCaption = 4866;

}  // namespace

DEFINE_RESPONSE_TABLE(AllFoldersDlg, FDialog, Response::Command<&AllFoldersDlg::CmOk>(IDOK),
                      Response::ChildNotify<&AllFoldersDlg::CmOk>(kFolderList, LBN_DBLCLK),
                      Response::Command<&AllFoldersDlg::CmManageMenu>(kManageMenu))

AllFoldersDlg::AllFoldersDlg(TWindow* parent, CopyMenuMgr& manager, bool move, LONG currentFolder)
    : FDialog(parent, kTemplate),
      manager(manager),
      cabinet(manager.GetCabinet()),
      move(move),
      currentFolder(currentFolder),
      list(new FListBox(this, kFolderList)) {}

void AllFoldersDlg::SetupWindow() {
  FDialog::SetupWindow();
  SetCaption(ResourceString(move ? kMoveCaption : kCopyCaption).c_str());
  const std::string last = GetStringParam(Setting::GroupsLastFolderSelection);
  // The first row is the fallback when the remembered folder is gone or is the current one.
  int selected = 0;
  for (LONG item = 0; item < cabinet.GetCount(); ++item) {
    // currentFolder is a record index, so the item must be converted before comparing.
    if (cabinet.GetRecordIndex(item) == currentFolder) continue;
    const std::string name = cabinet.GetItem(item).name;
    const int row = list->AddString(name.c_str());
    // Row and item can differ because of the skipped folder: if item 0 is skipped, item 1 can land
    // in row 0.
    list->SetItemData(row, item);
    if (lstrcmpi(name.c_str(), last.c_str()) == 0) selected = row;
  }
  list->SetSelIndex(selected);
}

void AllFoldersDlg::CmOk() {
  const int row = list->GetSelIndex();
  // With no row selected the dialog stays open and chosenFolder stays -1.
  if (row < 0) return;
  SetStringParam(Setting::GroupsLastFolderSelection, list->GetString(row).c_str());
  chosenFolder = cabinet.GetRecordIndex(static_cast<LONG>(list->GetItemData(row)));
  CloseWindow(IDOK);
}

void AllFoldersDlg::CmManageMenu() {
  const int row = list->GetSelIndex();
  // Without a selection the manager is given an empty name.
  manager.ManageFolderMenus(this, row < 0 ? "" : list->GetString(row).c_str());
}
