/*
 * Moves folder names between two list boxes and saves the right one as the menu. CmAdd and
 * CmDelete take a name out of one list and put it into the other, then UpdateButtons matches the
 * buttons to the new state. From SetupWindow on, the right list ends in an empty row, so it holds
 * one row more than the menu has folders. The list boxes carry the working state; menuNames fills
 * them at the start and takes the result on OK.
 */
#include "compose/manage_folder_menu_dlg.h"

#include <algorithm>
#include <utility>

#include "compose/copy_menu_mgr.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_window.h"
#include "store/cabinet.h"
#include "toolkit/f_list_box.h"

namespace {

constexpr int kTemplate = 20681;
constexpr int kFolderList = 101;
constexpr int kMenuList = 102;
constexpr int kAdd = 103;
constexpr int kDelete = 104;

// The row that holds exactly that text, or -1: the list box's own search ignores case.
int FindRow(const FListBox& list, const std::string& text) {
  for (int row = 0; row < list.GetCount(); ++row)
    if (list.GetString(row) == text) return row;
  return -1;
}

}  // namespace

// A double click in either list runs the same handler as that list's button.
DEFINE_RESPONSE_TABLE(ManageFolderMenuDlg, FDialog, Response::Command<&ManageFolderMenuDlg::CmAdd>(kAdd),
                      Response::ChildNotify<&ManageFolderMenuDlg::CmAdd>(kFolderList, LBN_DBLCLK),
                      Response::Command<&ManageFolderMenuDlg::CmDelete>(kDelete),
                      Response::ChildNotify<&ManageFolderMenuDlg::CmDelete>(kMenuList, LBN_DBLCLK),
                      Response::ChildNotify<&ManageFolderMenuDlg::UpdateButtons>(kFolderList, LBN_SELCHANGE),
                      Response::ChildNotify<&ManageFolderMenuDlg::UpdateButtons>(kMenuList, LBN_SELCHANGE),
                      Response::Command<&ManageFolderMenuDlg::CmOk>(IDOK))

ManageFolderMenuDlg::ManageFolderMenuDlg(TWindow* parent, GroupCabinet& cabinet, std::vector<std::string> menuNames,
                                         std::string preselect)
    : FDialog(parent, kTemplate),
      cabinet(cabinet),
      menuNames(std::move(menuNames)),
      preselect(std::move(preselect)),
      folderList(new FListBox(this, kFolderList)),
      menuList(new FListBox(this, kMenuList)) {}

void ManageFolderMenuDlg::SetupWindow() {
  FDialog::SetupWindow();
  for (const std::string& name : menuNames) menuList->AddString(name.c_str());
  // Selecting the empty row makes the first Add append.
  menuList->SetSelIndex(menuList->AddString(""));
  for (LONG item = 0; item < cabinet.GetCount(); ++item) {
    const std::string name = cabinet.GetItem(item).name;
    if (std::find(menuNames.begin(), menuNames.end(), name) == menuNames.end()) folderList->AddString(name.c_str());
  }
  // FindRow answers -1 when the name is not on the left, for example because it is already in the
  // menu; then no row is selected.
  folderList->SetSelIndex(FindRow(*folderList, preselect));
  UpdateButtons();
}

int ManageFolderMenuDlg::MenuFolderCount() const { return menuList->GetCount() - 1; }

std::vector<std::string> ManageFolderMenuDlg::GetMenuNames() const {
  // Without a list box window there are no rows to read, so the stored names answer.
  if (!menuList->GetHandle()) return menuNames;
  std::vector<std::string> names;
  for (int row = 0; row < MenuFolderCount(); ++row) names.push_back(menuList->GetString(row));
  return names;
}

void ManageFolderMenuDlg::CmAdd() {
  const int folder = folderList->GetSelIndex();
  // A double click arrives here even while the Add button is disabled, so the limit and the
  // selection are tested again.
  if (MenuFolderCount() >= CopyMenuMgr::kMaxMenuFolders || folder < 0) return;
  int at = menuList->GetSelIndex();
  if (at < 0) at = MenuFolderCount();
  const std::string name = folderList->GetString(folder);
  menuList->InsertString(name.c_str(), at);
  // The selection stays on the row it was on, now one lower. With A, B and the empty row and B
  // selected, adding C gives A, C, B; a following D lands between C and B, so added folders keep
  // their order.
  menuList->SetSelIndex(at + 1);
  folderList->DeleteString(folder);
  // The next folder moves into the freed row. After the last row was removed the new last one is
  // taken, and an emptied list gives -1.
  folderList->SetSelIndex(std::min(folder, folderList->GetCount() - 1));
  UpdateButtons();
}

void ManageFolderMenuDlg::CmDelete() {
  const int at = menuList->GetSelIndex();
  // The empty row has the index MenuFolderCount() and cannot be deleted.
  if (at < 0 || at >= MenuFolderCount()) return;
  const std::string name = menuList->GetString(at);
  menuList->DeleteString(at);
  // This row exists even after the last folder was deleted, because the empty row moves up into
  // it.
  menuList->SetSelIndex(at);
  // AddString answers the row where the name landed, so the removed folder is selected and Add can
  // put it straight back.
  folderList->SetSelIndex(folderList->AddString(name.c_str()));
  UpdateButtons();
}

void ManageFolderMenuDlg::UpdateButtons() {
  const int at = menuList->GetSelIndex();
  ::EnableWindow(::GetDlgItem(GetHandle(), kDelete), MenuFolderCount() >= 1 && at >= 0 && at < MenuFolderCount());
  ::EnableWindow(::GetDlgItem(GetHandle(), kAdd),
                 MenuFolderCount() < CopyMenuMgr::kMaxMenuFolders && folderList->GetCount() > 0);
}

void ManageFolderMenuDlg::CmOk() {
  // Read from the list boxes while the dialog is still open; GetMenuNames gives the same names
  // afterwards from this copy.
  menuNames = GetMenuNames();
  WriteFolderMenu(menuNames);
  CloseWindow(IDOK);
}
