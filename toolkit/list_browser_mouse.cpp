// The list's mouse: presses, sweeps, auto-scrolling, clicks, and dragging rows to other windows.
#include <algorithm>

#include "foundation/intl_settings.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/stopwatch.h"
#include "toolkit/drag_drop_info.h"
#include "toolkit/list_browser.h"

namespace {

TPoint PointOf(LPARAM lParam) { return TPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }
bool RightButtonSelects() { return GetIntParam(Setting::BrowserRightButtonSelects) != 0; }
std::uint32_t Bit(long row) { return static_cast<std::uint32_t>(row); }

}  // namespace

// A press on an already selected row, with dragging enabled and no Shift, arms a drag and leaves
// the selection alone. Any other press on a row sets the focus there, selects as the keys demand
// and starts a sweep. Each early return leaves tracking false, so the moves and the release that
// follow are ignored.
void ListBrowser::MouseDown(WPARAM keys, TPoint point, bool left) {
  // A second button pressed during a sweep or drag must not overwrite leftButton, because the
  // button-up handlers use it to tell whose release ends the tracking.
  if (tracking) return;
  leftButton = left;
  clickTaken = false;
  dragging = false;
  if (!hasFocus) {
    if (Parent) Parent->SetFocus(); else SetFocus();
  }
  const long row = RowFromY(point.y);
  if (row < 0 || row >= Count()) return;
  ListIterator& it = *iterator;
  pressRow = row;
  const bool shift = (keys & MK_SHIFT) != 0;
  const bool ctrl = (keys & MK_CONTROL) != 0;
  const bool selected = it.selection.Test(Bit(row));
  // Selecting at once would reduce several selected rows to one before they could be dragged, so
  // MouseUp does it if no drag came about. Ctrl is let through because it means copying here.
  if (left && dragEnabled && !shift && selected) {
    SaveState();
    it.focus = row;
    UpdateChanges(true, true);
    if (it.Notify(kListPress, keys, row, point)) {
      clickTaken = true;
      return;
    }
    tracking = true;
    sweeping = false;
    const int half = rowHeight / 2;
    // The pointer may wander half a row height each way before a drag starts: with rows 16 pixels
    // high, 8 pixels to every side.
    dragThreshold = TRect(point.x - half, point.y - half, point.x + half, point.y + half);
    SetCapture();
    dropAllowed = true;
    severalRows = it.CountSelected() > 1;
    copy = ctrl;
    SetDragCursor();
    return;
  }
  SaveState();
  it.focus = row;
  // A plain right press on a selected row skips this branch, so a click meant for the whole
  // selection keeps it and moves only the focus.
  if (shift || ctrl || left || !selected) {
    sweepMode = SelectRange(ctrl, shift) != 0;
    UpdateChanges(true, true);
    if (left && it.Notify(kListPress, keys, row, point)) {
      clickTaken = true;
      return;
    }
  } else {
    UpdateChanges(true, true);
  }
  tracking = true;
  sweeping = true;
  SetCapture();
}

void ListBrowser::MouseUp(TPoint point) {
  if (!tracking) return;
  tracking = false;
  ReleaseCapture();
  // A sweep has already applied its selection during the moves, so only an armed or running drag
  // has work left.
  if (!leftButton || !dragEnabled || sweeping) return;
  if (dragging) {
    // The payload must be sent before EndDrag, which deletes it.
    DragDropInfo::SendToWindowAt(dragPayload, WM_DROP_LIST, this, point, copy);
    EndDrag();
    return;
  }
  // The button came up without a drag, so the selection postponed by MouseDown is made now, with
  // Ctrl and Shift as they stand at the release.
  SaveState();
  iterator->focus = pressRow;
  SelectRange(::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_SHIFT) < 0);
  UpdateChanges(true, true);
}

void ListBrowser::EndDrag() {
  delete dragPayload;
  dragPayload = nullptr;
  dragging = false;
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void ListBrowser::SetDragCursor() { ::SetCursor(ListBrwsCursors::Get(dropAllowed, severalRows, copy)); }

void ListBrowser::EvLButtonDown(WPARAM keys, LPARAM point) { MouseDown(keys, PointOf(point), true); }

void ListBrowser::EvLButtonUp(WPARAM, LPARAM point) {
  if (leftButton) MouseUp(PointOf(point));
}

void ListBrowser::EvLButtonDblClk(WPARAM keys, LPARAM point) {
  // When the row's owner took the first press, the second one counts as another press and not as a
  // double click.
  if (clickTaken)
    MouseDown(keys, PointOf(point), true);
  else
    NotifyClick(keys, PointOf(point), kListDoubleClick, false);
}

void ListBrowser::EvRButtonDown(WPARAM keys, LPARAM point) {
  if (RightButtonSelects())
    MouseDown(keys, PointOf(point), false);
  else
    NotifyClick(keys, PointOf(point), kListRightClick, true);
}

void ListBrowser::EvRButtonUp(WPARAM keys, LPARAM point) {
  if (!RightButtonSelects()) return;
  // Tracking and capture end before the owner hears of the click, so its handler runs without
  // them.
  if (!leftButton) MouseUp(PointOf(point));
  NotifyClick(keys, PointOf(point), kListRightClick, true);
}

void ListBrowser::EvRButtonDblClk(WPARAM keys, LPARAM point) { NotifyClick(keys, PointOf(point), kListRightDoubleClick, true); }

void ListBrowser::NotifyClick(WPARAM keys, TPoint point, int kind, bool useFocus) {
  // Right clicks report the focus row wherever the pointer is, and -1 from an empty list stops the
  // call. A left double click reports the row under the pointer.
  const long row = useFocus ? iterator->GetCurrent() : RowFromY(point.y);
  if (row == -1) return;
  iterator->Notify(kind, keys, row, point);
}

void ListBrowser::EvMouseMove(WPARAM keys, LPARAM lParam) {
  if (!tracking) return;
  const TPoint point = PointOf(lParam);
  if (sweeping) {
    const long row = RowFromY(point.y);
    if (row < 0) {
      AutoScroll(-1);
    } else if (row >= Count()) {
      AutoScroll(1);
    } else {
      pressRow = row;
      SaveState();
      ExtendDragSelection();
      UpdateChanges(true, true);
    }
    return;
  }
  if (!leftButton || !dragEnabled) return;
  if (!dragging) {
    if (dragThreshold.Contains(point)) return;
    // The payload is made once, on the first move out of the threshold, and belongs to the list
    // until EndDrag. Windows below the pointer are asked from the next move on.
    dragPayload = iterator->CreateDragInfo(pressRow);
    dragging = true;
    dropAllowed = true;
    severalRows = iterator->CountSelected() > 1;
    copy = (keys & MK_CONTROL) != 0;
    SetDragCursor();
    return;
  }
  dropAllowed = DragDropInfo::SendToWindowAt(dragPayload, WM_DRAGOVER_LIST, this, point, copy);
  SetDragCursor();
}

// Moves the free end of the swept range from the focus to pressRow while the anchor stays. With
// anchor 5, focus 8 and a selecting sweep, moving to row 6 clears 7 to 8, and moving to row 3
// instead selects 3 to 5 and clears 6 to 8. A deselecting sweep clears the rows it reaches and
// restores none when it shrinks.
void ListBrowser::ExtendDragSelection() {
  ListIterator& it = *iterator;
  const long f = it.focus, a = it.anchor, n = pressRow;
  auto set = [&](long from, long to, bool on) {
    for (long r = from; r <= to; ++r) it.selection.SetTo(Bit(r), on);
  };
  const bool select = sweepMode;
  if (f <= a) {
    if (n <= f) {
      set(n, f, select);
    } else if (n <= a) {
      if (select) set(f, n - 1, false);
    } else {
      if (select) set(f, a - 1, false);
      set(a, n, select);
    }
  } else {
    if (n <= a) {
      set(n, a, select);
      if (select) set(a + 1, f, false);
    } else if (n <= f) {
      if (select) set(n + 1, f, false);
    } else {
      set(f, n, select);
    }
  }
  // The next call takes this row as the old end of the range.
  it.focus = n;
}

// A pointer resting outside the rows sends no moves, so this loop keeps scrolling by itself until
// the focus reaches the end or a mouse message waits.
void ListBrowser::AutoScroll(int direction) {
  ListIterator& it = *iterator;
  Stopwatch watch(true);
  // A negative speed would become a huge unsigned delay, hence the floor of 0.
  const DWORD step = static_cast<DWORD>(std::max(KeyboardSpeed(), 0));
  for (;;) {
    const long count = Count();
    // Each direction stops at its own end, so that a sweep from row 0 can run downward.
    if (direction < 0 ? it.focus <= 0 : it.focus >= count - 1) return;
    if (watch.Elapsed() >= step) {
      watch.Restart();
      SaveState();
      ScrollBy(direction);
      // Downward, the sweep follows the last visible row but stops at the last row: top 90 with 20
      // visible of 100 rows gives 99, not 109.
      pressRow = direction < 0 ? it.top : std::max(std::min(it.top + visibleRows - 1, count - 1), 0L);
      ExtendDragSelection();
      UpdateChanges(true, true);
    }
    MSG msg;
    // The message stays in the queue, so the usual dispatch delivers the move or release that
    // ended the scrolling.
    if (::PeekMessage(&msg, HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) return;
  }
}

void ListBrowser::EvSetFocus() {
  hasFocus = true;
  RefreshSelection();
}

LRESULT ListBrowser::EvKillFocus() {
  // Losing the focus abandons a sweep or drag: the payload is deleted unsent, and the later button
  // release finds tracking false.
  if (tracking) {
    tracking = false;
    if (dragging) EndDrag();
    ReleaseCapture();
  }
  hasFocus = false;
  RefreshSelection();
  return DefaultProcessing();
}

// The receiving side of a drag. The payload's position is in screen coordinates and must be
// converted before a row is looked up.
LRESULT ListBrowser::EvDragOver(WPARAM, LPARAM payload) {
  auto* info = reinterpret_cast<DragDropInfo*>(payload);
  TPoint point(info->x, info->y);
  ScreenToClient(point);
  return iterator->CanDrop(RowFromY(point.y), info);
}

LRESULT ListBrowser::EvDrop(WPARAM, LPARAM payload) {
  auto* info = reinterpret_cast<DragDropInfo*>(payload);
  TPoint point(info->x, info->y);
  ScreenToClient(point);
  return iterator->Drop(RowFromY(point.y), info);
}
