/*
 * Joins one cabinet document to the pane's list and carries the list's events back. Document
 * notices pass on to the list, while selection changes, double clicks and right clicks become
 * requests to the pane. Group operations take the selection or the current row and hand it to the
 * cabinet. SelectionChanged and FindNextUnread share a flag telling whether the current row is
 * newly chosen, which decides where the next unread search starts.
 */
#include "browser/cabinet_view.h"

#include "browser/cabinet_pane.h"
#include "browser/copy_article_drag_drop_info.h"
#include "store/article_list.h"
#include "toolkit/list_browser.h"

const CabinetViewInfo kGroupCabinetViewInfo{20573, 20576, 4481, 4447, 4448, 255};
const CabinetViewInfo kFolderCabinetViewInfo{20573, 20576, 4482, 4452, 4453, 255};

// The info is held by reference and must outlive the view, as the two constants above do.
CabinetView::CabinetView(CabinetPane& pane, DocMgr& manager, const DocId& id, const CabinetViewInfo& info)
    : View(manager, id),
      pane(pane),
      cabinet(dynamic_cast<GroupCabinet*>(GetDocument())),
      info(info),
      paneMenu(std::make_unique<TMenuDescr>(TResId(info.paneMenuId))) {}

CabinetView::~CabinetView() = default;

void CabinetView::Notify(WORD code, WORD, LPARAM value) {
  // The pane's list pointer starts out null, so a notice arriving before the list exists is
  // dropped.
  if (ListBrowser* list = pane.GetList()) list->ListChanged(this, code, value);
}

long CabinetView::GetRowCount() { return cabinet->GetCount(); }

void CabinetView::SelectionChanged() {
  freshSelection = 1;
  pane.RequestGroupOpen(false, false, false);
}

std::int16_t CabinetView::OnListNotify(int kind, WPARAM, long, TPoint point) {
  if (kind == kListDoubleClick) {
    pane.OpenSelectedItem();
  } else if (kind == kListRightClick && CountSelected() > 0) {
    pane.ShowContextMenuAt(info.contextMenuId, point);
  }
  return 0;
}

SetN CabinetView::GetSelectedItems() { return CountSelected() > 0 ? GetSelection() : SetN(); }

namespace {

// The messages and the folder row they may go to, or null.
CopyArticleDragDropInfo* DroppableOn(GroupCabinet& cabinet, long row, DragDropInfo* payload, LONG& record) {
  // CanDrop and Drop both decide here, so a row offered as a target passes the same test when the
  // drop happens. A payload of another type casts to null and is refused.
  auto* messages = dynamic_cast<CopyArticleDragDropInfo*>(payload);
  if (!messages || !messages->GetSource()) return nullptr;
  record = cabinet.GetRecordIndex(row);
  // The row is translated to a record index first, because the source list knows its own folder by
  // that index; dropping messages on the folder they came from is refused.
  if (record < 0 || record == messages->GetSource()->GetCabinetIndex()) return nullptr;
  return cabinet.GetItem(row).folder ? messages : nullptr;
}

}  // namespace

std::int16_t CabinetView::CanDrop(long row, DragDropInfo* payload) {
  LONG record = 0;
  return DroppableOn(*cabinet, row, payload, record) ? 1 : 0;
}

std::int16_t CabinetView::Drop(long row, DragDropInfo* payload) {
  LONG record = 0;
  CopyArticleDragDropInfo* messages = DroppableOn(*cabinet, row, payload, record);
  if (!messages) return 0;
  messages->GetSource()->CopyToFolder(messages->GetPositions(), record, messages->copy == 0);
  return 1;
}

bool CabinetView::IsSubscribed(long index) { return cabinet->GetItem(index).subscribed != 0; }

void CabinetView::ToggleSubscription(long index) {
  const SetN items = GetSelectedItems();
  // The new state is read once from the given item, so a mixed selection ends up uniform: with 2
  // subscribed, 5 not, and index 2, both become unsubscribed.
  if (!items.IsEmpty()) cabinet->SetSubscribed(items, !IsSubscribed(index));
}

void CabinetView::ToggleCurrentSubscription() {
  const long current = GetCurrent();
  // Without this check a negative row would be cast to a huge unsigned set member.
  if (current < 0) return;
  SetN item;
  item.Set(static_cast<std::uint32_t>(current));
  cabinet->SetSubscribed(item, !IsSubscribed(current));
}

void CabinetView::StartTask(int mode) {
  const SetN items = GetSelectedItems();
  if (!items.IsEmpty()) cabinet->StartTask(mode, items);
}

bool CabinetView::FindNextUnread(ListBrowser& list, bool fromCommand) {
  const long current = GetCurrent();
  // With current row 4, a command right after a selection change starts at 4 itself; otherwise the
  // search starts at 5.
  const LONG start = freshSelection && fromCommand ? current : current + 1;
  LONG found = 0;
  const bool ok = start >= 0 && cabinet->FindNextUnread(start, found);
  if (ok) list.SetCurrentRow(found, true);
  // Cleared after the row has moved and also on failure, so a repeated command goes past the
  // current row until the selection changes again.
  freshSelection = 0;
  return ok;
}

bool CabinetView::FindNext(const char* text, bool fromStart, ListBrowser& list) {
  const LONG start = fromStart ? 0 : GetCurrent() + 1;
  LONG found = 0;
  // The search doesn't wrap: from the last row, start equals the row count and the cabinet isn't
  // asked.
  if (start >= RowCount() || !cabinet->FindNext(text, start, found)) return false;
  list.SetCurrentRow(found, true);
  return true;
}
