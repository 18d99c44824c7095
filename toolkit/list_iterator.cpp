/*
 * Keeps a list's selection and its focus, anchor and top rows, and carries them to new positions
 * when the rows are re-indexed. The row count is cached, with -1 for unknown; Reset and a
 * re-indexing discard it, and the next RowCount asks the subclass again.
 */
#include "toolkit/list_iterator.h"

#include <algorithm>

#include "foundation/big_array.h"
#include "toolkit/drag_drop_info.h"

ListIterator::ListIterator() { Reset(); }

std::int16_t ListIterator::Notify(int, WPARAM, long, TPoint) { return 0; }
// The list deletes this object when the drag ends.
DragDropInfo* ListIterator::CreateDragInfo(long) { return new DragDropInfo; }
std::int16_t ListIterator::CanDrop(long, DragDropInfo*) { return 0; }
std::int16_t ListIterator::Drop(long, DragDropInfo*) { return 0; }

void ListIterator::Reset() {
  rowCount = -1;
  focus = anchor = top = 0;
  selection.ClearAll();
  selection.Set(0);
}

long ListIterator::RowCount() {
  if (rowCount == -1) rowCount = GetRowCount();
  return rowCount;
}

long ListIterator::GetCurrent() { return RowCount() <= 0 ? -1 : focus; }

// Reset selects row 0 even when there are no rows, so an empty list must be answered without
// reading the set.
long ListIterator::CountSelected() { return RowCount() <= 0 ? 0 : static_cast<long>(selection.Count()); }

int ListIterator::GetSelectionInfo(long& count, long& first) {
  count = first = 0;
  if (RowCount() <= 0) return 0;
  count = static_cast<long>(selection.Count());
  SetNIter it(selection);
  first = it++;
  return 1;
}

void ListIterator::Update(int kind, const BigArray<long>* map, int visibleRows) {
  if (kind != kListReindexed || !map) return;
  const long oldCount = rowCount;
  rowCount = -1;
  const long count = RowCount();
  if (count <= 0) {
    focus = anchor = top = 0;
    return;
  }
  const long screenLine = focus - top;
  const bool focusSelected = selection.Test(static_cast<std::uint32_t>(focus));
  focus = RemapPosition(*map, focus, count);
  anchor = RemapPosition(*map, anchor, count);
  // A visible focus row keeps its screen line: focus 50 with top 40, moved to 45, gives top 35.
  if (screenLine >= 0 && screenLine < visibleRows)
    top = std::max(focus - screenLine, 0L);
  else
    top = RemapPosition(*map, top, count);
  if (oldCount != 0) selection = RemapSet(*map, selection);
  if (focusSelected) selection.Set(static_cast<std::uint32_t>(focus));
}
