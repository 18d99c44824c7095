/*
 * Fills a combo box from the folders cabinet and turns the chosen entry back into a record. Only
 * names are kept in the rows, so a selection is resolved by looking its name up in the group file
 * each time it is asked for. The cabinet is reached through a short-lived view, opened for one
 * task and dropped after it.
 */
#include "config/folder_list.h"

#include "store/cabinet.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file_view.h"
#include "toolkit/list_item_text.h"

namespace {

constexpr int kFolderCabinet = 3;

class FolderCabinetView : public View {
 public:
  FolderCabinetView() : View(GetDocMgr(), DocId::MakeCabinet(kFolderCabinet)) {}
  // The cast is to a reference, so a document of another type throws std::bad_cast instead of
  // giving null.
  GroupCabinet& Cabinet() const { return dynamic_cast<GroupCabinet&>(*GetDocument()); }
};

}  // namespace

FolderList::FolderList(TWindow* parent, int resourceId, LONG initialFolder)
    : FComboBox(parent, resourceId), initialFolder(initialFolder) {}

void FolderList::SetupWindow() {
  FComboBox::SetupWindow();
  FolderCabinetView view;
  GroupCabinet& cabinet = view.Cabinet();
  int selected = 0;
  for (LONG item = 0; item < cabinet.GetCount(); ++item) {
    const int row = AddString(cabinet.GetItem(item).name.c_str());
    // The first test keeps -1 from matching any item; row 0 then stays selected.
    if (initialFolder >= 0 && cabinet.GetRecordIndex(item) == initialFolder) selected = row;
  }
  SetSelIndex(selected);
}

LONG FolderList::GetSelFolder() const {
  const std::string name = GetComboSelText(*this);
  return name.empty() ? -1 : FindFolderByName(name);
}

void FolderList::AddFolder(const std::string& name) { SetSelIndex(AddString(name.c_str())); }

// The temporary view lives until the whole expression is evaluated, so the cabinet is still open
// while it is counted.
bool HasAnyFolder() { return FolderCabinetView().Cabinet().GetCount() > 0; }

LONG FindFolderByName(const std::string& name) {
  if (name.empty()) return -1;
  GroupFileView groups(GetDocMgr());
  return groups.GetGroupFile()->FindGroup(name.c_str(), true);
}

std::string GetComboSelText(const TComboBox& comboBox) {
  const int selected = comboBox.GetSelIndex();
  return selected < 0 ? std::string() : ComboBoxItemText(comboBox.GetHandle(), selected);
}
