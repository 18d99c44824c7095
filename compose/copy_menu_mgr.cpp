/*
 * Turns a folder command into a group-database record and keeps the Copy and Move popups in step
 * with the chosen folders. The folders vector is the shared state: a command's offset from
 * kCmCopyFirst or kCmMoveFirst is an index into it, so the popup has to be built from the same
 * vector that GetTargetFolder reads. The free functions reach the manager through theManager and
 * answer false when there is none. A reindex arrives through Notify, which remaps the vector,
 * rewrites the INI section and reads it back.
 */
#include "compose/copy_menu_mgr.h"

#include <cstring>
#include <string>
#include <utility>

#include "compose/all_folders_dlg.h"
#include "compose/manage_folder_menu_dlg.h"
#include "foundation/big_array.h"
#include "foundation/ini_access.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/docmgr/document.h"

namespace {

constexpr char kSection[] = "FolderMenu";
constexpr int kFolderCabinet = 3;
// A value holds at most 257 characters.
constexpr int kValueSize = 258;
constexpr int kKeyListSize = 8192;

CopyMenuMgr* theManager = nullptr;

bool InRange(UINT command, UINT first) { return command >= first && command < first + CopyMenuMgr::kMaxMenuFolders; }

// Position 0 with the name "Work" gives "&1 Work"; the limit of nine folders keeps the access key
// a single digit.
std::string ItemText(int position, const std::string& name) { return "&" + std::to_string(position + 1) + " " + name; }

}  // namespace

CopyMenuMgr* GetCopyMenuMgr() { return theManager; }

void WriteFolderMenu(const std::vector<std::string>& names) {
  // The section is cleared first, so that going from five names to three leaves no Menu4 and Menu5
  // behind.
  IniWriteString(kSection, nullptr, nullptr);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string key = "Menu" + std::to_string(i + 1);
    const std::string value = "\"" + names[i] + "\"";
    IniWriteString(kSection, key.c_str(), value.c_str());
  }
}

bool CopyMessagesToFolder(ArticleList& list, const SetN& positions, UINT command) {
  CopyMenuMgr* manager = GetCopyMenuMgr();
  if (!manager || positions.IsEmpty()) return false;
  const bool move = command == CopyMenuMgr::kCmMoveToAll || InRange(command, CopyMenuMgr::kCmMoveFirst);
  // Passing false lets an all-folders command ask for its folder here; a cancelled dialog comes
  // back as -1, like a missing destination.
  const LONG target = manager->GetTargetFolder(command, list.GetCabinetIndex(), false);
  return target >= 0 && list.CopyToFolder(positions, target, move);
}

bool CanCopyMessagesToFolder(UINT command, LONG currentFolder) {
  CopyMenuMgr* manager = GetCopyMenuMgr();
  return manager && manager->GetTargetFolder(command, currentFolder, true) >= 0;
}

CopyMenuMgr::CopyMenuMgr(DocMgr& manager)
    : GroupFileView(manager),
      cabinetView(manager, DocId::MakeCabinet(kFolderCabinet)),
      cabinet(dynamic_cast<GroupCabinet*>(cabinetView.GetDocument())) {
  ReadMenuFolders();
  theManager = this;
}

CopyMenuMgr::~CopyMenuMgr() {
  if (theManager == this) theManager = nullptr;
}

void CopyMenuMgr::ReadMenuFolders() {
  folders.clear();
  std::vector<char> keys(kKeyListSize);
  IniGetString(kSection, nullptr, "", keys.data(), kKeyListSize);
  // The key names lie one after another, each with its own terminating zero, and an empty name
  // ends the list.
  for (const char* key = keys.data(); *key && static_cast<int>(folders.size()) < kMaxMenuFolders;
       key += std::strlen(key) + 1) {
    char value[kValueSize] = {};
    IniGetString(kSection, key, "", value, kValueSize);
    // A name without a record is dropped and later folders move up, so a position in the vector
    // need not match the number in the key.
    const LONG record = GetGroupFile()->FindGroup(value, true);
    if (record >= 0) folders.push_back({value, record});
  }
}

void CopyMenuMgr::ManageFolderMenus(TWindow* parent, const char* preselect) {
  std::vector<std::string> names;
  for (const MenuFolder& folder : folders) names.push_back(folder.name);
  ManageFolderMenuDlg dialog(parent, *cabinet, names, preselect ? preselect : "");
  if (dialog.RunModal() == IDOK) ReadMenuFolders();
}

bool CopyMenuMgr::HasFolders() { return cabinet->GetCount() > 0; }

LONG CopyMenuMgr::GetTargetFolder(UINT command, LONG currentFolder, bool query) {
  for (UINT first : {kCmCopyFirst, kCmMoveFirst}) {
    if (!InRange(command, first)) continue;
    // Command 20673 minus 20671 is position 2, the third folder. A position past the end or the
    // current folder itself gives no destination.
    const std::size_t position = command - first;
    if (position >= folders.size() || folders[position].index == currentFolder) return -1;
    return folders[position].index;
  }
  if (command != kCmCopyToAll && command != kCmMoveToAll) return -1;
  const LONG count = cabinet->GetCount();
  if (count == 0 || (count == 1 && cabinet->GetRecordIndex(0) == currentFolder)) return -1;
  // This 0 only says that a destination exists; it is not a record to copy to.
  if (query) return 0;
  AllFoldersDlg dialog(nullptr, *this, command == kCmMoveToAll, currentFolder);
  return dialog.RunModal() == IDOK ? dialog.GetChosenFolder() : -1;
}

void CopyMenuMgr::UpdateFolderMenu(HMENU popup) {
  const int count = ::GetMenuItemCount(popup);
  if (count <= 0) return;
  // The first item tells which popup this is: a folder item when folders are listed, else the
  // all-folders entry.
  const UINT first = ::GetMenuItemID(popup, 0);
  UINT firstId;
  if (first == kCmCopyToAll || first == kCmCopyFirst)
    firstId = kCmCopyFirst;
  else if (first == kCmMoveToAll || first == kCmMoveFirst)
    firstId = kCmMoveFirst;
  else
    return;
  // Besides the folders the popup holds a separator and the all-folders entry, so five items mean
  // three folders. A lone all-folders entry means none.
  const int oldItems = count < 2 ? 0 : count - 2;
  const int menuCount = static_cast<int>(folders.size());
  if (oldItems == menuCount) {
    for (int i = 0; i < menuCount; ++i)
      ::ModifyMenu(popup, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, firstId + static_cast<UINT>(i),
                   ItemText(i, folders[static_cast<std::size_t>(i)].name).c_str());
    return;
  }
  // The folder items and the separator after them.
  if (oldItems > 0)
    for (int i = 0; i <= oldItems; ++i) ::DeleteMenu(popup, 0, MF_BYPOSITION);
  for (int i = 0; i < menuCount; ++i)
    ::InsertMenu(popup, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, firstId + static_cast<UINT>(i),
                 ItemText(i, folders[static_cast<std::size_t>(i)].name).c_str());
  if (menuCount > 0) ::InsertMenu(popup, static_cast<UINT>(menuCount), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void CopyMenuMgr::Notify(WORD code, WORD detail, LPARAM value) {
  GroupFileView::Notify(code, detail, value);
  if (code != kNotifyReindexed) return;
  const auto& map = *reinterpret_cast<const BigArray<long>*>(value);
  // The menu in memory follows first, so that no item names an old record even when the INI
  // file cannot be written.
  std::vector<MenuFolder> moved;
  std::vector<std::string> names;
  for (const MenuFolder& folder : folders) {
    // The map is indexed by the old record and yields the new one, negative for a folder that is
    // gone. The name is then read at the new record.
    const auto record = static_cast<LONG>(map.At(folder.index));
    if (record < 0) continue;
    moved.push_back({GetGroupFile()->GetItem(record).name, record});
    names.push_back(moved.back().name);
  }
  folders = std::move(moved);
  WriteFolderMenu(names);
  ReadMenuFolders();
}
