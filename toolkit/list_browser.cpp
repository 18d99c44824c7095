/*
 * Runs a scrolling list window over a ListIterator, which holds the top row, focus, anchor and
 * selection, while a ListPainter measures and draws the rows. Key, scroll and select handlers
 * follow one pattern: SaveState copies the iterator's state, the handler changes it, and
 * UpdateChanges compares the two to scroll and invalidate only what differs. RecalcRows derives
 * the row counts from the window height, and the scrolling methods rely on them to keep the top
 * row in range.
 */
#include "toolkit/list_browser.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/big_array.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/command_enabler.h"
#include "toolkit/drag_drop_info.h"

DEFINE_RESPONSE_TABLE(ListBrowser, TWindow,
                      Response::Message<&ListBrowser::EvSize>(WM_SIZE),
                      Response::Message<&ListBrowser::EvKeyDown>(WM_KEYDOWN),
                      Response::Message<&ListBrowser::EvKeyUp>(WM_KEYUP),
                      Response::Message<&ListBrowser::EvVScroll>(WM_VSCROLL),
                      Response::Message<&ListBrowser::EvLButtonDown>(WM_LBUTTONDOWN),
                      Response::Message<&ListBrowser::EvLButtonUp>(WM_LBUTTONUP),
                      Response::Message<&ListBrowser::EvLButtonDblClk>(WM_LBUTTONDBLCLK),
                      Response::Message<&ListBrowser::EvRButtonDown>(WM_RBUTTONDOWN),
                      Response::Message<&ListBrowser::EvRButtonUp>(WM_RBUTTONUP),
                      Response::Message<&ListBrowser::EvRButtonDblClk>(WM_RBUTTONDBLCLK),
                      Response::Message<&ListBrowser::EvMouseMove>(WM_MOUSEMOVE),
                      Response::Message<&ListBrowser::EvSetFocus>(WM_SETFOCUS),
                      Response::Message<&ListBrowser::EvKillFocus>(WM_KILLFOCUS),
                      Response::Message<&ListBrowser::EvWinIniChange>(WM_WININICHANGE),
                      Response::Message<&ListBrowser::EvDragOver>(WM_DRAGOVER_LIST),
                      Response::Message<&ListBrowser::EvDrop>(WM_DROP_LIST),
                      Response::Command<&ListBrowser::CmSelectAll>(CM_LIST_SELECT_ALL),
                      Response::Command<&ListBrowser::CmDeselectAll>(CM_LIST_DESELECT_ALL),
                      Response::CommandEnable<&ListBrowser::CeSelectAll>(CM_LIST_SELECT_ALL),
                      Response::CommandEnable<&ListBrowser::CeSelectAll>(CM_LIST_DESELECT_ALL))

namespace {

std::uint32_t Bit(long row) { return static_cast<std::uint32_t>(row); }

}  // namespace

ListBrowser::ListBrowser(TWindow* parent, ListIterator* iterator, ListPainter* painter, bool dragEnabled)
    : TWindow(parent, "ListBrowser"), iterator(iterator), painter(painter), dragEnabled(dragEnabled) {
  Attr.Style |= WS_VSCROLL | WS_BORDER;
}

ListBrowser::~ListBrowser() { delete dragPayload; }

void ListBrowser::SetupWindow() {
  TWindow::SetupWindow();
  SetBkgndColor(TColor::Transparent);
  UpdateRowHeight();
}

void ListBrowser::UpdateRowHeight() {
  {
    TClientDC dc(HWindow);
    const DWORD measured = painter->GetRowHeight(dc);
    // The painter packs the row height into the low word and the character width into the high
    // word. The height is held to at least 1 because RecalcRows and RowFromY divide by it.
    rowHeight = static_cast<std::int16_t>(std::max<int>(LOWORD(measured), 1));
    aveCharWidth = static_cast<std::int16_t>(HIWORD(measured));
  }
  RecalcRows(GetClientRect().Height());
}

void ListBrowser::SetIterator(ListIterator* newIterator) {
  iterator = newIterator;
  UpdateRowHeight();
  Invalidate(false);
  iterator->SelectionChanged();
}

// visibleRows includes a row cut off at the bottom, fullRows does not: a height of 105 with rows
// of 20 gives 6 and 5. If the list ends before the window does, the top moves back: with 10 rows
// and top 8, it becomes 5.
void ListBrowser::RecalcRows(int clientHeight) {
  visibleRows = static_cast<std::int16_t>((clientHeight + rowHeight - 1) / rowHeight);
  fullRows = static_cast<std::int16_t>(std::max(clientHeight / rowHeight, 1));
  const long count = Count();
  if (count < fullRows + iterator->top) {
    SaveState();
    iterator->top = std::max(count - fullRows, 0L);
    UpdateChanges(false, false);
  }
  UpdateScrollBar();
}

TRect ListBrowser::RowRect(long row) const {
  const int y = static_cast<int>(row - iterator->top) * rowHeight;
  return TRect(0, y, GetClientRect().right, y + rowHeight);
}

void ListBrowser::Paint(TDC& dc, bool, TRect& rect) {
  const TRect client = GetClientRect();
  const long count = Count();
  const bool showHighlight = hasFocus || highlightKept;
  TRect rowRect(0, 0, client.right, rowHeight);
  long row = iterator->top;
  for (int i = 0; i < visibleRows && row < count; ++i, ++row, rowRect.Offset(0, rowHeight)) {
    // Rows outside the update rectangle are skipped, but the loop still advances the row and its
    // rectangle together.
    if (rowRect.bottom <= rect.top || rowRect.top >= rect.bottom) continue;
    painter->PaintRow(dc, row, row == iterator->focus, iterator->selection.Test(Bit(row)), showHighlight, rowRect, rect);
  }
  if (rowRect.top < client.bottom)
    dc.FillRect(TRect(0, rowRect.top, client.right, client.bottom), TBrush(::GetSysColor(COLOR_WINDOW)));
}

// Must run before top, focus or selection is changed; otherwise UpdateChanges finds no difference
// and leaves the old picture on screen.
void ListBrowser::SaveState() {
  savedSelection = iterator->selection;
  savedTop = iterator->top;
  savedFocus = iterator->focus;
}

// With now set, each invalidated part is painted at once instead of waiting for the next paint
// message. With notify set, the iterator hears of the change last, after the window has been
// brought up to date.
void ListBrowser::UpdateChanges(bool notify, bool now) {
  ListIterator& it = *iterator;
  // Before the window exists there is nothing to show; the first painting shows it all.
  if (!HWindow) {
    if (notify) it.SelectionChanged();
    return;
  }
  const long moved = it.top - savedTop;
  // Rows of the strip that scrolling uncovers are painted anyway.
  long stripFirst = 0;
  long stripLast = -1;
  bool whole = false;
  if (moved != 0) {
    if (std::labs(moved) < visibleRows) {
      ScrollWindow(0, static_cast<int>(-moved * rowHeight));
      // With 6 visible rows, moving the top from 10 to 12 uncovers rows 16 to 17; moving it from
      // 12 to 10 uncovers rows 10 to 11.
      stripFirst = moved > 0 ? it.top + visibleRows - moved : it.top;
      stripLast = moved > 0 ? it.top + visibleRows - 1 : it.top - moved - 1;
    } else {
      Invalidate(false);
      whole = true;
    }
    if (now) UpdateWindow();
  }
  if (!whole) {
    // Only the rows in view are looked at, so a change costs the rows shown whatever the length
    // of the list (marking every article read sends one change per row).
    auto changed = [&](long r) {
      if (r >= stripFirst && r <= stripLast) return false;
      // A moved focus changes two rows, the one that loses the mark and the one that gains it,
      // even if their selection is the same.
      if (savedFocus != it.focus && (r == savedFocus || r == it.focus)) return true;
      return savedSelection.Test(Bit(r)) != it.selection.Test(Bit(r));
    };
    const long end = std::min<long>(it.top + visibleRows, Count());
    for (long r = std::max(it.top, 0L); r < end;) {
      if (!changed(r)) {
        ++r;
        continue;
      }
      long runEnd = r + 1;
      while (runEnd < end && changed(runEnd)) ++runEnd;
      TRect run = RowRect(r);
      run.bottom = run.top + static_cast<int>(runEnd - r) * rowHeight;
      InvalidateRect(run, false);
      // Painting run by run keeps the update rectangle to the changed rows. Two distant runs
      // painted together would give one rectangle spanning the rows between them, which Paint
      // would then draw too.
      if (now) UpdateWindow();
      r = runEnd;
    }
  }
  if (moved != 0) UpdateScrollBar();
  if (notify) it.SelectionChanged();
}

// Empties only the saved copy of the selection, so each selected row in view counts as changed and
// is repainted. The iterator's own selection is untouched.
void ListBrowser::RefreshSelection() {
  SaveState();
  savedSelection.ClearAll();
  UpdateChanges(false, false);
}

// Without shift the anchor joins the focus, so the range is one row: ctrl toggles it, a plain call
// selects it. With shift the range takes the anchor's state: anchor 3 selected and focus 6 selects
// rows 3 to 6. Without ctrl the rest is deselected.
int ListBrowser::SelectRange(bool ctrl, bool shift) {
  ListIterator& it = *iterator;
  int mode;
  if (shift) {
    mode = it.selection.Test(Bit(it.anchor)) ? 1 : 0;
  } else {
    mode = ctrl ? !it.selection.Test(Bit(it.focus)) : 1;
    it.anchor = it.focus;
  }
  // The mode has to be read before this, since clearing would wipe the state it depends on.
  if (!ctrl) it.selection.ClearAll();
  const long last = std::max(it.focus, it.anchor);
  for (long r = std::min(it.focus, it.anchor); r <= last; ++r) it.selection.SetTo(Bit(r), mode);
  return mode;
}

// Clamps the step so that the top stays in range: with 10 rows, 5 full rows and top 3, a step of 4
// becomes 2 and a step of -4 becomes -3.
void ListBrowser::ScrollBy(long n) {
  ListIterator& it = *iterator;
  if (n < 0)
    n = std::max(n, -it.top);
  else
    n = std::max(0L, std::min(n, Count() - fullRows - it.top));
  it.top += n;
}

void ListBrowser::ScrollToFocus() {
  ListIterator& it = *iterator;
  long margin = GetIntParam(Setting::BrowserScrollMargin);
  // A window too low to hold the focus row between two margins does without them.
  if (2 * margin + 1 > fullRows) margin = 0;
  if (it.focus < it.top + margin)
    it.top = std::max(it.focus - margin, 0L);
  else if (it.focus >= it.top + fullRows - margin)
    it.top = std::max(std::min(it.focus - (fullRows - 1 - margin), Count() - fullRows), 0L);
}

void ListBrowser::UpdateScrollBar() {
  if (!HWindow) return;
  const long top = iterator->top;
  const long count = Count();
  int position = 0;
  // The position is a percentage, not a row: 210 rows with 10 full and top 50 give 50 * 100 / 200
  // = 25. The last page is set to 100 directly.
  if (top != 0) position = top + fullRows < count ? static_cast<int>(top * 100 / std::max(count - fullRows, 1L)) : 100;
  SetScrollPos(SB_VERT, position, true);
}

long ListBrowser::RowFromY(int y) {
  // Tested before the division, which rounds toward zero and would turn a y just above the window
  // into the top row. The row count as an answer means below the last row or the window.
  if (y < 0) return -1;
  const long count = Count();
  if (y >= GetClientRect().Height()) return count;
  return std::min(y / rowHeight + iterator->top, count);
}

void ListBrowser::EvSize(WPARAM, LPARAM size) {
  ListIterator& it = *iterator;
  // Taken before RecalcRows changes the top and the row counts. A focus that was in view is kept
  // in view; one scrolled out of view does not pull the list back.
  const bool focusShown = it.focus - it.top >= 0 && it.focus - it.top < visibleRows;
  RecalcRows(HIWORD(static_cast<DWORD>(size)));
  if (!focusShown) return;
  SaveState();
  ScrollToFocus();
  UpdateChanges(false, false);
  InvalidateRect(RowRect(it.focus), false);
}

void ListBrowser::EvKeyDown(WPARAM key, LPARAM flags) {
  if (key == VK_CONTROL) {
    if (dragging) {
      copy = true;
      SetDragCursor();
    }
    return;
  }
  const long count = Count();
  if (count <= 0) return;
  ListIterator& it = *iterator;
  if (key == VK_RETURN) {
    // Enter is reported only when the focus row is also selected.
    if (it.selection.Test(Bit(it.focus))) it.Notify(kListEnter, HIWORD(static_cast<DWORD>(flags)), it.focus, TPoint(0, 0));
    return;
  }
  bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  const bool scrollLock = (::GetKeyState(VK_SCROLL) & 1) != 0;
  const long page = fullRows - 1;
  bool scroll = true;
  SaveState();
  switch (key) {
    case VK_UP:
      if (scrollLock) ScrollBy(-1); else it.focus = std::max(it.focus - 1, 0L);
      break;
    case VK_DOWN:
      if (scrollLock) ScrollBy(1); else it.focus = std::min(it.focus + 1, count - 1);
      break;
    case VK_PRIOR:
      if (scrollLock) ScrollBy(-page); else it.focus = std::max(it.focus - page, 0L);
      break;
    case VK_NEXT:
      if (scrollLock) ScrollBy(page); else it.focus = std::min(it.focus + page, count - 1);
      break;
    case VK_HOME:
      if (ctrl) {
        it.focus = 0;
        // Ctrl has served to pick the end of the list, so it is dropped and the jump selects like
        // a plain move.
        ctrl = false;
      } else {
        it.focus = it.top;
        // The target is already in view; ScrollToFocus would shift the list to make room for the
        // margin.
        scroll = false;
      }
      break;
    case VK_END:
      if (ctrl) {
        it.focus = count - 1;
        ctrl = false;
      } else {
        it.focus = std::min(it.top + fullRows - 1, count - 1);
        scroll = false;
      }
      break;
    case VK_SPACE:
      SelectRange(ctrl, shift);
      ScrollToFocus();
      UpdateChanges(true, true);
      return;
    default:
      return;
  }
  if (scroll) ScrollToFocus();
  // With ctrl held the focus moves alone and the selection stays, so that ctrl and space can then
  // toggle a distant row.
  if (!ctrl) SelectRange(false, shift);
  UpdateChanges(true, true);
}

void ListBrowser::EvKeyUp(WPARAM key, LPARAM) {
  if (key != VK_CONTROL || !dragging) return;
  copy = false;
  SetDragCursor();
}

void ListBrowser::EvVScroll(WPARAM code, LPARAM) {
  const long count = Count();
  // One row less than a full page, so that a row of the old view stays as a landmark.
  const long page = fullRows - 1;
  SaveState();
  switch (LOWORD(static_cast<DWORD>(code))) {
    case SB_LINEUP: ScrollBy(-1); break;
    case SB_LINEDOWN: ScrollBy(1); break;
    case SB_PAGEUP: ScrollBy(-page); break;
    case SB_PAGEDOWN: ScrollBy(page); break;
    case SB_THUMBTRACK: {
      const long position = HIWORD(static_cast<DWORD>(code));
      // A list that fits keeps its top at 0 wherever the thumb goes.
      const long top = std::max(count - fullRows, 1L) * position / 100;
      // Reverses the percentage of UpdateScrollBar: 210 rows with 10 full and position 25 give top
      // 50.
      iterator->top = std::min(top, std::max(count - fullRows, 0L));
      break;
    }
    default: return;
  }
  UpdateChanges(false, true);
}

// Reduces the selection to this row and puts the anchor there, so a later shift range starts from
// it. A row out of range changes nothing.
void ListBrowser::SetCurrentRow(long row, bool notify) {
  if (row < 0 || row >= Count()) return;
  ListIterator& it = *iterator;
  SaveState();
  it.focus = it.anchor = row;
  it.selection.ClearAll();
  it.selection.Set(Bit(row));
  ScrollToFocus();
  UpdateChanges(notify, true);
}

// Takes the keyboard's path, so shift, ctrl and scroll lock count here as they do for a real key
// press.
void ListBrowser::MoveCurrentRow(bool down) { EvKeyDown(down ? VK_DOWN : VK_UP, 0); }

void ListBrowser::ListChanged(ListIterator* changed, int kind, LPARAM detail) {
  // The iterator is updated even when it is not the one shown, so its state follows the document.
  // The detail is a pointer only for a re-indexing; for a single row it is the row number.
  changed->Update(kind, kind == kListReindexed ? reinterpret_cast<const BigArray<long>*>(detail) : nullptr, visibleRows);
  if (changed != iterator || !HWindow) return;
  switch (kind) {
    case kListRowChanged: {
      // Only a row in view needs painting: marking every article read sends a change per row,
      // and each must cost the same whatever the length of the list.
      const long row = static_cast<long>(detail);
      const ListIterator& it = *iterator;
      if (row >= std::max(it.top, 0L) && row < std::min<long>(it.top + visibleRows, Count()))
        InvalidateRect(RowRect(row), false);
      break;
    }
    case kListReindexed:
      Invalidate(false);
      // Re-indexing can change the number of rows, so the top and the scroll bar are fitted again.
      RecalcRows(GetClientRect().Height());
      iterator->SelectionChanged();
      break;
    default:
      Invalidate(false);
      break;
  }
}

// The focus and anchor stay where they are, and the iterator gets no SelectionChanged call, unlike
// in CmDeselectAll.
void ListBrowser::CmSelectAll() {
  const long count = Count();
  if (count <= 0) return;
  SaveState();
  iterator->selection.SetAll(Bit(count));
  UpdateChanges(false, false);
}

void ListBrowser::CmDeselectAll() {
  if (Count() <= 0) return;
  ListIterator& it = *iterator;
  SaveState();
  it.selection.ClearAll();
  // The focus row remains selected, so the list is not left without a selection.
  it.selection.Set(Bit(it.focus));
  it.anchor = it.focus;
  ScrollToFocus();
  UpdateChanges(true, false);
}

// Serves both the select and the deselect command.
void ListBrowser::CeSelectAll(TCommandEnabler& ce) { ce.Enable(Count() > 0); }
