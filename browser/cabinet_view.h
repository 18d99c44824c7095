// The group pane's hold on one cabinet: a view on the cabinet document that is also the row
// model of the pane's list, with the group operations that act on the list's selection.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/set_n.h"
#include "platform/framework/menu_descr.h"
#include "store/cabinet.h"
#include "store/docmgr/view.h"
#include "toolkit/list_iterator.h"

class CabinetPane;
class ListBrowser;

// What differs between the group lists and the folder list.
struct CabinetViewInfo {
  std::uint16_t paneMenuId;
  std::uint16_t contextMenuId;
  std::uint16_t viewItemTextId;
  std::uint16_t findTitleId;
  std::uint16_t notFoundId;
  std::uint16_t findTextLimit;
};

extern const CabinetViewInfo kGroupCabinetViewInfo;
extern const CabinetViewInfo kFolderCabinetViewInfo;

class CabinetView : public View, public ListIterator {
 public:
  CabinetView(CabinetPane& pane, DocMgr& manager, const DocId& id, const CabinetViewInfo& info);
  ~CabinetView() override;

  // The cabinet document's notices go to the pane's list.
  void Notify(WORD code, WORD detail, LPARAM value) override;
  long GetRowCount() override;
  void SelectionChanged() override;
  std::int16_t Notify(int kind, WPARAM keys, long row, TPoint point) override { return OnListNotify(kind, keys, row, point); }
  std::int16_t OnListNotify(int kind, WPARAM keys, long row, TPoint point);
  std::int16_t CanDrop(long row, DragDropInfo* payload) override;
  std::int16_t Drop(long row, DragDropInfo* payload) override;

  GroupCabinet& GetCabinet() const { return *cabinet; }
  const CabinetViewInfo& GetInfo() const { return info; }
  const TMenuDescr& GetPaneMenu() const { return *paneMenu; }
  // The selected items; empty for an empty list.
  SetN GetSelectedItems();
  bool IsSubscribed(long index);
  // The whole selection takes the opposite of that item's subscribed state.
  void ToggleSubscription(long index);
  void ToggleCurrentSubscription();
  // 0 new headers, 1 catch up, 2 sample, 3 all headers, for the selected groups.
  void StartTask(int mode);
  bool FindNextUnread(ListBrowser& list, bool fromCommand);
  bool FindNext(const char* text, bool fromStart, ListBrowser& list);
  bool IsFreshSelection() const { return freshSelection != 0; }

 private:
  CabinetPane& pane;
  GroupCabinet* cabinet;
  const CabinetViewInfo& info;
  std::unique_ptr<TMenuDescr> paneMenu;
  std::uint16_t freshSelection = 1;
};

// The views of the group lists (all, subscribed, new) and of the folder list.
class GroupCabinetView : public CabinetView {
 public:
  GroupCabinetView(CabinetPane& pane, DocMgr& manager, const DocId& id)
      : CabinetView(pane, manager, id, kGroupCabinetViewInfo) {}
};

class FolderCabinetView : public CabinetView {
 public:
  FolderCabinetView(CabinetPane& pane, DocMgr& manager, const DocId& id)
      : CabinetView(pane, manager, id, kFolderCabinetViewInfo) {}
};
