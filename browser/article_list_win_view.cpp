/*
 * Keeps a map in which one list row stands for a single article or a whole collapsed thread, and
 * translates between rows and article positions both ways. Commands go from rows to positions
 * through the map, and searches come back from positions to rows. Expanding and collapsing change
 * the map first and then send the owner an old-to-new row table, so row numbers held from before
 * are stale. A stored count below 2 means one article; 2 or more means a collapsed thread of that
 * many consecutive positions.
 */
#include "browser/article_list_win_view.h"

#include <algorithm>

#include "browser/copy_article_drag_drop_info.h"
#include "foundation/big_array.h"
#include "foundation/hour_glass.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/article_state.h"
#include "store/docmgr/document.h"
#include "toolkit/list_browser.h"

ArticleListWinView::ArticleListWinView(ArticleListWinViewOwner* owner, DocMgr& manager, const DocId& list)
    : ArticleListView(manager, list, true), owner(owner) {
  RebuildMap();
}

ArticleListWinView::~ArticleListWinView() = default;

bool ArticleListWinView::CollapseThreads() const { return GetIntParam(Setting::BrowserCollapseThreads) != 0; }

void ArticleListWinView::RebuildMap() { GetList()->BuildThreadMap(CollapseThreads(), map); }

// Returns false without touching anything when the list is already shown, unless force is set.
bool ArticleListWinView::SetArticleList(const DocId& list, bool force) {
  if (!force && list == GetDocId()) return false;
  // Asked while the old list is still the document; SetDocId replaces it.
  GetList()->AskKeepSample();
  SetDocId(list, true);
  // The window reads its row count from the map, so the map has to fit the new list before Reset.
  RebuildMap();
  Reset();
  GetList()->ApplySortOrder();
  Reset();
  return true;
}

// The meaning of value depends on the code: a position for a changed item, a pointer to a position
// table for a re-index. Other codes go on to the owner unchanged.
void ArticleListWinView::Notify(WORD code, WORD detail, LPARAM value) {
  switch (code) {
    case kNotifyItemChanged: {
      long row;
      // A position inside a collapsed thread yields the thread's row; one that no row covers is
      // dropped.
      if (map.FindRow(static_cast<std::uint16_t>(value), 1, row)) owner->NotifyList(kListRowChanged, row);
      break;
    }
    case kNotifyReindexed: {
      const auto& positions = *reinterpret_cast<const BigArray<long>*>(value);
      BigArray<long> rows(map.GetRowCount(), MapAllRemoved{});
      // The old rows are copied because map itself is rewritten by the call below.
      const ListMapper before(map);
      GetList()->File().RemapThreadMap(CollapseThreads(), detail == 1, map, rows, positions, before);
      // The table is a local, so the owner has to finish with it before NotifyList returns. The
      // same holds for the other re-index notices here.
      owner->NotifyList(kListReindexed, reinterpret_cast<LPARAM>(&rows));
      break;
    }
    default:
      owner->NotifyList(code, value);
      break;
  }
}

void ArticleListWinView::SelectionChanged() { owner->ListSelectionChanged(); }

// Non-zero is returned only for a press that an icon took; a double click reports 0 whoever
// handled it.
std::int16_t ArticleListWinView::Notify(int kind, WPARAM, long row, TPoint point) {
  switch (kind) {
    case kListPress:
      return owner->OnIconClick(row, point.x, false);
    case kListDoubleClick:
      if (!owner->OnIconClick(row, point.x, true)) owner->ViewItemCommand();
      break;
    case kListRightClick:
      if (CountSelected() > 0) owner->ShowRowMenu(point);
      break;
    default:
      break;
  }
  return 0;
}

// Hands the caller a newly allocated object. The row argument is ignored, since a drag carries the
// whole selection.
DragDropInfo* ArticleListWinView::CreateDragInfo(long) {
  return new CopyArticleDragDropInfo(GetList(), SelectedPositions());
}

ArticleItem ArticleListWinView::RowItem(long row, std::uint16_t& count) {
  std::uint16_t first, rowCount;
  map.GetRow(row, first, rowCount);
  count = ListMapper::EffectiveCount(rowCount);
  if (first == ListMapper::kNoPosition) return ArticleItem();
  // The end is exclusive: a row at position 10 standing for 3 articles asks for 10 to 13.
  return GetList()->GetItem(first, long{first} + count);
}

std::uint16_t ArticleListWinView::FirstPositionOfRow(long row) const {
  std::uint16_t first, count;
  map.GetRow(row, first, count);
  return first;
}

ArticleRange ArticleListWinView::CurrentRange() {
  std::uint16_t first, count;
  map.GetRow(GetCurrent(), first, count);
  ArticleRange range;
  if (first == ListMapper::kNoPosition) {
    range.id = DocId::MakeNullArticle();
    return range;
  }
  range.id = GetList()->GetArticleDocId(first);
  range.count = ListMapper::EffectiveCount(count);
  return range;
}

SetN ArticleListWinView::PositionsOfRows(const SetN& rows) {
  SetN positions;
  const std::uint32_t articles = GetList()->GetCount();
  SetNIter members(rows);
  for (long r = members++; r >= 0 && static_cast<std::uint32_t>(r) < map.GetRowCount(); r = members++) {
    std::uint16_t first, count;
    map.GetRow(r, first, count);
    // Computed in 32 bits and capped at the article count: first 5 and count 3 in a list of 7
    // gives positions 5 and 6 only.
    const std::uint32_t end = std::min<std::uint32_t>(std::uint32_t{first} + ListMapper::EffectiveCount(count), articles);
    for (std::uint32_t p = first; p < end; ++p) positions.Set(p);
  }
  return positions;
}

SetN ArticleListWinView::SelectedPositions() { return PositionsOfRows(GetSelection()); }

SetN ArticleListWinView::SelectedFirstPositions() { return map.FirstPositionsOfRows(GetSelection()); }

void ArticleListWinView::MarkSelected(bool read) {
  const SetN positions = SelectedPositions();
  GetList()->MarkRead(&positions, read);
}

// A collapsed row 4 holding positions 10 to 12 becomes rows 4, 5 and 6, and the old row 5 moves to
// 7. The table is sized by the row count from before the insertion, because old rows index it.
void ArticleListWinView::ExpandRow(long row) {
  std::uint16_t first, count;
  map.GetRow(row, first, count);
  if (count < 2) return;
  const std::uint32_t before = map.GetRowCount();
  const auto at = static_cast<std::uint32_t>(row);
  map.InsertRows(at + 1, count - 1u);
  for (std::uint16_t i = 0; i < count; ++i) map.SetRow(at + i, static_cast<std::uint16_t>(first + i), 0);
  const BigArray<long> rows(before, MapInserted{at + 1, count - 1u});
  owner->NotifyList(kListReindexed, reinterpret_cast<LPARAM>(&rows));
}

void ArticleListWinView::ExpandAll() {
  // One pass and one notice for the whole list: row by row, a list of thousands of threads
  // would send thousands of row maps of its whole length.
  const HourGlass wait;
  const std::uint32_t before = map.GetRowCount();
  BigArray<long> rows(before);
  ListMapper expanded;
  expanded.Allocate(map.GetCapacity());
  bool changed = false;
  for (std::uint32_t r = 0; r < before; ++r) {
    std::uint16_t first, count;
    map.GetRow(r, first, count);
    // Recorded before appending, so an old row leads to the first of its new rows: counts 3, 0 and
    // 2 give 0, 3 and 4.
    rows[r] = static_cast<long>(expanded.GetRowCount());
    if (count < 2) {
      expanded.Append(first, count);
      continue;
    }
    changed = true;
    for (std::uint16_t i = 0; i < count; ++i) expanded.Append(static_cast<std::uint16_t>(first + i), 0);
  }
  if (!changed) return;
  map = expanded;
  owner->NotifyList(kListReindexed, reinterpret_cast<LPARAM>(&rows));
}

// Works from any article of the thread, not just its first. A thread of 3 at row 4 loses rows 5
// and 6, and the old row 7 becomes 5.
long ArticleListWinView::CollapseRow(long row) {
  std::uint16_t first, count;
  map.GetRow(row, first, count);
  if (map.GetRowCount() == 0 || count >= 2) return row;
  long threadFirst;
  const std::uint32_t n = GetList()->GetThreadExtent(first, threadFirst);
  long head;
  if (!map.FindRow(static_cast<std::uint16_t>(threadFirst), 1, head)) return row;
  if (n <= 1) return head;
  // The thread's rows must be its articles one by one; damaged links that make the extent
  // reach into another row leave the rows as they are rather than lose positions.
  const auto at = static_cast<std::uint32_t>(head);
  if (at + n > map.GetRowCount()) return head;
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint16_t f, c;
    map.GetRow(at + i, f, c);
    if (f != threadFirst + i || ListMapper::EffectiveCount(c) != 1) return head;
  }
  const std::uint32_t before = map.GetRowCount();
  map.RemoveRows(at + 1, n - 1);
  map.SetRow(at, static_cast<std::uint16_t>(threadFirst), static_cast<std::uint16_t>(n));
  const BigArray<long> rows(before, MapRemoved{at + 1, n - 1});
  owner->NotifyList(kListReindexed, reinterpret_cast<LPARAM>(&rows));
  return head;
}

void ArticleListWinView::CollapseAll() {
  // One pass over the rows and one notice, as in ExpandAll.
  const HourGlass wait;
  const std::uint32_t before = map.GetRowCount();
  // Rows swallowed by a collapsed thread are skipped by the loop and keep this removed mark.
  BigArray<long> rows(before, MapAllRemoved{});
  ListMapper collapsed;
  collapsed.Allocate(map.GetCapacity());
  bool changed = false;
  for (std::uint32_t r = 0; r < before;) {
    std::uint16_t first, count;
    map.GetRow(r, first, count);
    rows[r] = static_cast<long>(collapsed.GetRowCount());
    std::uint32_t n = 1;
    if (count == 0) {
      long threadFirst;
      const std::uint32_t extent = GetList()->GetThreadExtent(first, threadFirst);
      // Only a thread whose rows start here and are its articles one by one.
      if (threadFirst == first && extent > 1 && r + extent <= before) {
        n = extent;
        // Setting n to 1 both ends the loop and makes the row be copied as it is.
        for (std::uint32_t i = 1; i < extent && n > 1; ++i) {
          std::uint16_t f, c;
          map.GetRow(r + i, f, c);
          if (f != first + i || c != 0) n = 1;
        }
      }
    }
    if (n > 1) {
      collapsed.Append(first, static_cast<std::uint16_t>(n));
      changed = true;
    } else {
      collapsed.Append(first, count);
    }
    r += n;
  }
  if (!changed) return;
  map = collapsed;
  owner->NotifyList(kListReindexed, reinterpret_cast<LPARAM>(&rows));
}

bool ArticleListWinView::FindNextUnread(bool fromCurrent, bool nextThread, long& row, long& position) {
  std::uint16_t first, count;
  map.GetRow(GetCurrent(), first, count);
  // For a row covering positions 10 to 12 the search starts at 13, or at 10 when the current row
  // counts too or a later thread is wanted.
  const long start = fromCurrent || nextThread ? long{first} : long{first} + ListMapper::EffectiveCount(count);
  if (first == ListMapper::kNoPosition || !GetList()->FindNextUnread(start, nextThread, position)) return false;
  if (!map.FindRow(static_cast<std::uint16_t>(position), 1, row)) return false;
  std::uint16_t rowFirst, rowCount;
  map.GetRow(row, rowFirst, rowCount);
  if (rowCount >= 2 && GetIntParam(Setting::BrowserExpandNewThread)) {
    const ArticleItem head = GetList()->GetItem(rowFirst, long{rowFirst} + 1);
    if (!head.unread && head.displayState == kBodyStored) {
      ExpandRow(row);
      // Expanding has shifted the rows, so the position is looked up again: position 12 in a
      // thread at row 4 is now in row 6.
      map.FindRow(static_cast<std::uint16_t>(position), 1, row);
    }
  }
  return true;
}

bool ArticleListWinView::FindNextUnreadInThread(long& row) {
  const long current = GetCurrent();
  std::uint16_t first, count;
  map.GetRow(current, first, count);
  if (first == ListMapper::kNoPosition) return false;
  const bool single = count < 2;
  if (single && IsLastInThread(current)) return false;
  const long articles = static_cast<long>(GetList()->GetCount());
  // A single article starts behind itself, while a collapsed thread starts with its own first
  // article.
  for (long p = long{first} + (single ? 1 : 0); p < articles; ++p) {
    if (GetList()->GetItem(p, p + 1).unread) {
      if (!single) ExpandRow(current);
      // Shown one by one, a thread's articles take consecutive rows, so both offsets agree: row 4
      // at position 10 puts position 12 in row 6.
      row = current + (p - first);
      return true;
    }
    // Tested after the unread check, so that the thread's last article is still considered.
    if (GetList()->IsLastInThread(p)) return false;
  }
  return false;
}

bool ArticleListWinView::IsLastInThread(long row) {
  std::uint16_t first, count;
  map.GetRow(row, first, count);
  return count < 2 && GetList()->IsLastInThread(first);
}

bool ArticleListWinView::FindNext(bool fromStart, const char* text, ListBrowser& list) {
  // Behind the last row the position is 0xFFFF, which the bound below rejects, so the search ends
  // instead of wrapping.
  const long start = fromStart ? 0 : long{FirstPositionOfRow(GetCurrent() + 1)};
  long found, row;
  if (start >= static_cast<long>(GetList()->GetCount()) || !GetList()->FindText(text, start, found)) return false;
  if (!map.FindRow(static_cast<std::uint16_t>(found), 1, row)) return false;
  list.SetCurrentRow(row, true);
  return true;
}

bool ArticleListWinView::RowOfArticle(const DocId& list, long position, long& row) {
  // The upper bound protects the 16-bit cast below: 65539 would otherwise turn into position 3.
  if (!(list == GetDocId()) || position < 0 || position >= ListMapper::kNoPosition) return false;
  return map.FindRow(static_cast<std::uint16_t>(position), 1, row);
}
