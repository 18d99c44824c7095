// The folder menus: up to nine chosen folders that the Copy to Folder and Move to Folder popups
// list above their "All Folders..." entry, kept in [FolderMenu] of the INI file, and the
// destination lookup of every copy and move to a folder.
#pragma once

#include <string>
#include <vector>

#include "platform/win/windows.h"
#include "store/docmgr/view.h"
#include "store/group_file_view.h"

class ArticleList;
class GroupCabinet;
class SetN;
class TWindow;

class CopyMenuMgr : public GroupFileView {
 public:
  static constexpr int kMaxMenuFolders = 9;
  static constexpr UINT kCmCopyFirst = 20671;
  static constexpr UINT kCmMoveFirst = 20683;
  static constexpr UINT kCmCopyToAll = 4862;
  static constexpr UINT kCmMoveToAll = 4864;
  static constexpr UINT kCmManageMenus = 4863;

  struct MenuFolder {
    std::string name;
    LONG index;  // group-database record
  };

  // The one manager of the run becomes the one GetCopyMenuMgr answers while it lives.
  explicit CopyMenuMgr(DocMgr& manager);
  ~CopyMenuMgr() override;

  // After OK the menu folders are read afresh.
  void ManageFolderMenus(TWindow* parent, const char* preselect);
  // The destination's group-database record, or -1. With query the all-folders entries answer
  // 0 when there is a destination instead of asking for one.
  LONG GetTargetFolder(UINT command, LONG currentFolder, bool query);
  // Rebuilds a Copy or Move popup as it is about to open; leaves every other popup alone.
  void UpdateFolderMenu(HMENU popup);
  bool HasFolders();

  void ReadMenuFolders();
  const std::vector<MenuFolder>& GetMenuFolders() const { return folders; }
  GroupCabinet& GetCabinet() const { return *cabinet; }

  void Notify(WORD code, WORD detail, LPARAM value) override;

 private:
  View cabinetView;
  GroupCabinet* cabinet;
  std::vector<MenuFolder> folders;
};

// Replaces [FolderMenu] with keys "Menu1", "Menu2" ... in the order given.
void WriteFolderMenu(const std::vector<std::string>& names);
// Null outside the manager's lifetime.
CopyMenuMgr* GetCopyMenuMgr();

// What the panes' folder commands do: the command (a Copy or Move item, or an all-folders entry)
// names the destination; the messages at those positions of the list are copied, or moved for
// a Move command. False when there is no destination or nothing was done.
bool CopyMessagesToFolder(ArticleList& list, const SetN& positions, UINT command);
// Whether the command has a destination other than the current folder, asking nothing.
bool CanCopyMessagesToFolder(UINT command, LONG currentFolder);
