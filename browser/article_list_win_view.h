// The message list's hold on its ArticleList document, which is also the list window's row
// model: the row map of collapsed and expanded threads, the document's position notifications
// turned into row notifications, and the searches and selections that commands act on.
#pragma once

#include <cstdint>

#include "foundation/set_n.h"
#include "store/article_item.h"
#include "store/article_list.h"
#include "store/docmgr/doc_id.h"
#include "store/list_mapper.h"
#include "toolkit/list_iterator.h"

class ListBrowser;

// What the view asks of the pane that shows it.
class ArticleListWinViewOwner {
 public:
  virtual ~ArticleListWinViewOwner() = default;
  // A change of rows: kind 0 one row (detail the row), 1 rows re-indexed (detail a
  // const BigArray<long>* old-to-new row map), other kinds as the document sent them.
  virtual void NotifyList(int kind, LPARAM detail) = 0;
  // The focus row moved or the selection changed.
  virtual void ListSelectionChanged() {}
  // A press or double click at x on a row; non-zero when an icon took it.
  virtual std::int16_t OnIconClick(long row, int x, bool doubleClick) = 0;
  // A double click that no icon took.
  virtual void ViewItemCommand() {}
  // A right click while rows are selected; the point is in the list's client coordinates.
  virtual void ShowRowMenu(TPoint point) { (void)point; }
};

class ArticleListWinView : public ArticleListView, public ListIterator {
 public:
  // Opens and locks the list and builds its rows.
  ArticleListWinView(ArticleListWinViewOwner* owner, DocMgr& manager, const DocId& list);
  ~ArticleListWinView() override;

  // The document's notifications.
  void Notify(WORD code, WORD detail, LPARAM value) override;
  // The list window's.
  long GetRowCount() override { return static_cast<long>(map.GetRowCount()); }
  void SelectionChanged() override;
  std::int16_t Notify(int kind, WPARAM keys, long row, TPoint point) override;
  // The list and every article of the selected rows.
  DragDropInfo* CreateDragInfo(long row) override;

  // True when the view now follows another list (or force was set).
  bool SetArticleList(const DocId& list, bool force);

  // The row's item, and in count the number of articles it stands for.
  ArticleItem RowItem(long row, std::uint16_t& count);
  ArticleItem CurrentItem(std::uint16_t& count) { return RowItem(GetCurrent(), count); }
  // 0xFFFF outside the rows.
  std::uint16_t FirstPositionOfRow(long row) const;
  std::uint16_t FirstPositionOfCurrentRow() { return FirstPositionOfRow(GetCurrent()); }
  ArticleRange CurrentRange();
  SetN SelectedPositions();
  SetN SelectedFirstPositions();

  void MarkSelected(bool read);
  void ExpandRow(long row);
  void ExpandCurrent() { ExpandRow(GetCurrent()); }
  void ExpandAll();
  // The row of the collapsed thread (the row itself when nothing collapsed).
  long CollapseRow(long row);
  long CollapseCurrent() { return CollapseRow(GetCurrent()); }
  void CollapseAll();

  // The next unread article after the current row, from its first article (fromCurrent), or
  // in a later thread (nextThread).
  bool FindNextUnread(bool fromCurrent, bool nextThread, long& row, long& position);
  // The next unread article of the current row's thread, expanding a collapsed one.
  bool FindNextUnreadInThread(long& row);
  bool IsLastInThread(long row);
  // Makes the row of the next subject or author holding the text current; never wraps.
  bool FindNext(bool fromStart, const char* text, ListBrowser& list);
  bool RowOfArticle(const DocId& list, long position, long& row);

  const ListMapper& Map() const { return map; }

 private:
  void RebuildMap();
  bool CollapseThreads() const;
  // Every position of the rows of the set.
  SetN PositionsOfRows(const SetN& rows);

  ArticleListWinViewOwner* owner;
  ListMapper map;
};
