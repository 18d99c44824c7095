// The row model behind a ListBrowser: the row count, the selection, the focus, anchor and top
// rows, and the hooks through which the list reports clicks, selection changes and drag and drop.
#pragma once

#include <cstdint>

#include "foundation/set_n.h"
#include "platform/framework/geometry.h"
#include "platform/win/windows.h"

class DragDropInfo;
template <class T>
class BigArray;

// Kinds of ListIterator::Notify.
enum ListNotifyKind { kListPress = 0, kListDoubleClick = 1, kListRightClick = 2, kListRightDoubleClick = 3, kListEnter = 4 };
// Kinds of ListBrowser::ListChanged and ListIterator::Update.
enum ListChangeKind { kListRowChanged = 0, kListReindexed = 1, kListContentChanged = 2 };

class ListIterator {
 public:
  ListIterator();
  virtual ~ListIterator() = default;

  virtual void SelectionChanged() {}
  // Non-zero when the event was taken; point is in the list's client coordinates.
  virtual std::int16_t Notify(int kind, WPARAM keys, long row, TPoint point);
  virtual DragDropInfo* CreateDragInfo(long row);
  virtual std::int16_t CanDrop(long row, DragDropInfo* payload);
  virtual std::int16_t Drop(long row, DragDropInfo* payload);
  virtual long GetRowCount() = 0;

  // Not yet counted, focus, anchor and top 0, row 0 alone selected.
  void Reset();
  // The cached row count; the owner is asked only while nothing is cached.
  long RowCount();
  // The focus row, or -1 for an empty list.
  long GetCurrent();
  SetN GetSelection() const { return selection; }
  long CountSelected();
  // 0 (and both 0) for an empty list, else 1 with the count and the lowest selected row (-1: none).
  int GetSelectionInfo(long& count, long& first);
  // A re-indexing (kind 1) carries the old-to-new position map; other kinds change nothing here.
  void Update(int kind, const BigArray<long>* map, int visibleRows);

  SetN selection;
  long focus = 0;
  long anchor = 0;
  long top = 0;

 private:
  long rowCount = -1;
};
