// The program's owner-drawn list window: rows 0 to n-1 of a row model, one per line of fixed
// height, with a focus row, multiple selection by keys and mouse, scrolling by whole rows,
// repainting only what changed, and dragging rows onto other windows.
#pragma once

#include <cstdint>

#include "foundation/set_n.h"
#include "platform/framework/window.h"
#include "toolkit/list_brws_cursors.h"
#include "toolkit/list_iterator.h"
#include "toolkit/list_painter.h"

class DragDropInfo;

constexpr UINT CM_LIST_SELECT_ALL = 4322;
constexpr UINT CM_LIST_DESELECT_ALL = 4323;

class ListBrowser : public TWindow {
 public:
  // The owner keeps the iterator and the painter alive as long as the window.
  ListBrowser(TWindow* parent, ListIterator* iterator, ListPainter* painter, bool dragEnabled);
  ~ListBrowser() override;

  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  void SetIterator(ListIterator* newIterator);
  ListIterator* GetIterator() const { return iterator; }
  void UpdateRowHeight();
  // A change notice of the owner's document: kind 0 one row (detail the row), kind 1 rows
  // re-indexed (detail a const BigArray<long>* position map), kind 2 the whole content.
  void ListChanged(ListIterator* changed, int kind, LPARAM detail);
  void SetCurrentRow(long row, bool notify);
  void MoveCurrentRow(bool down);
  long GetCurrentRow() { return iterator->GetCurrent(); }
  void RefreshSelection();

  void SaveState();
  void UpdateChanges(bool notify, bool now);
  // Applies the selection rule to the range between anchor and focus; answers the mode used.
  int SelectRange(bool ctrl, bool shift);
  void ScrollBy(long n);
  void ScrollToFocus();
  long RowFromY(int y);

  void CmSelectAll();
  void CmDeselectAll();
  void CeSelectAll(TCommandEnabler& ce);

  std::int16_t GetRowHeightPixels() const { return rowHeight; }
  std::int16_t GetAveCharWidth() const { return aveCharWidth; }
  std::int16_t GetVisibleRows() const { return visibleRows; }
  std::int16_t GetFullRows() const { return fullRows; }
  bool IsDragging() const { return dragging; }
  bool IsCopying() const { return copy; }
  bool IsDropAllowed() const { return dropAllowed; }

 protected:
  void EvSize(WPARAM sizeType, LPARAM size);
  void EvKeyDown(WPARAM key, LPARAM flags);
  void EvKeyUp(WPARAM key, LPARAM flags);
  void EvVScroll(WPARAM code, LPARAM);
  void EvLButtonDown(WPARAM keys, LPARAM point);
  void EvLButtonUp(WPARAM keys, LPARAM point);
  void EvLButtonDblClk(WPARAM keys, LPARAM point);
  void EvRButtonDown(WPARAM keys, LPARAM point);
  void EvRButtonUp(WPARAM keys, LPARAM point);
  void EvRButtonDblClk(WPARAM keys, LPARAM point);
  void EvMouseMove(WPARAM keys, LPARAM point);
  void EvSetFocus();
  LRESULT EvKillFocus();
  void EvWinIniChange() {}
  LRESULT EvDragOver(WPARAM, LPARAM payload);
  LRESULT EvDrop(WPARAM, LPARAM payload);

  void MouseDown(WPARAM keys, TPoint point, bool left);
  void MouseUp(TPoint point);
  void NotifyClick(WPARAM keys, TPoint point, int kind, bool useFocus);
  void ExtendDragSelection();
  void AutoScroll(int direction);
  void RecalcRows(int clientHeight);
  void UpdateScrollBar();
  void SetDragCursor();
  void EndDrag();
  long Count() { return iterator->RowCount(); }
  TRect RowRect(long row) const;

  DECLARE_RESPONSE_TABLE(ListBrowser);

 private:
  friend class ListBrowserHighlightKeeper;

  ListIterator* iterator;
  ListPainter* painter;
  std::int16_t rowHeight = 1;
  std::int16_t aveCharWidth = 1;
  std::int16_t visibleRows = 0;
  std::int16_t fullRows = 1;
  bool tracking = false;
  bool dragging = false;
  bool severalRows = false;
  bool copy = false;
  bool dropAllowed = false;
  bool sweeping = false;
  bool sweepMode = true;
  bool clickTaken = false;
  TRect dragThreshold;
  long pressRow = 0;
  bool hasFocus = false;
  bool highlightKept = false;
  SetN savedSelection;
  long savedTop = 0;
  long savedFocus = 0;
  bool dragEnabled;
  DragDropInfo* dragPayload = nullptr;
  bool leftButton = true;
  ListBrwsCursors cursors;
};

// While it lives, the list paints its selection as if it had the focus (a question or another
// operation has taken the focus away). Neither end repaints.
class ListBrowserHighlightKeeper {
 public:
  explicit ListBrowserHighlightKeeper(ListBrowser* list) : list_(list) { list_->highlightKept = true; }
  ~ListBrowserHighlightKeeper() { list_->highlightKept = false; }
  ListBrowserHighlightKeeper(const ListBrowserHighlightKeeper&) = delete;
  ListBrowserHighlightKeeper& operator=(const ListBrowserHighlightKeeper&) = delete;

 private:
  ListBrowser* list_;
};
