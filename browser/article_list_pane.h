// The message list pane of a browser window: the messages of one group or folder in four
// columns (status, subject, author, date), one row per message or per collapsed thread, with
// the navigation, marking, retrieval, deleting and answering commands on the selected rows.
#pragma once

#include <cstdint>
#include <string>

#include "browser/article_list_pane_rules.h"
#include "browser/article_list_win_view.h"
#include "browser/pane.h"
#include "browser/pane_list_browser.h"
#include "toolkit/browse_header_msg_handler.h"
#include "toolkit/icon_row.h"
#include "toolkit/list_browser.h"
#include "toolkit/list_painter.h"

class ArticleListPane;
class DocMgr;
class HeaderWin;
class TCommandEnabler;

// The pane's list window: the keypad's plus and minus (with Shift: every thread) and the
// characters "+" and "-" expand and collapse threads; a click on a thread's plus or minus
// expands or collapses it before the click could select the row or start a drag.
class ArticleListBrowser : public PaneListBrowser {
 public:
  ArticleListBrowser(ArticleListPane* pane, ListIterator* iterator, ListPainter* painter);

 protected:
  void EvKeyDown(WPARAM key, LPARAM flags);
  void EvChar(WPARAM key, LPARAM flags);
  void EvLButtonDown(WPARAM keys, LPARAM point);
  void EvLButtonDblClk(WPARAM keys, LPARAM point);
  DECLARE_RESPONSE_TABLE(ArticleListBrowser);

 private:
  // True when an icon of the row under the point took the click.
  bool IconTakes(LPARAM point, bool doubleClick);

  ArticleListPane* pane;
  // The character a keypad key that was just handled brings after it.
  bool keypadCharPending = false;
};

class ArticleListPane : public Pane, public ListPainter, public BrowseHeaderMsgHandler, public ArticleListWinViewOwner {
 public:
  ArticleListPane(BrowseWinClient* parent, DocMgr& documents);
  ~ArticleListPane() override;

  void SetupWindow() override;
  bool CanClose() override;

  // Requests of the browser window.
  void ShowArticleList(const DocId& list, bool forceAndSelect) override;
  void SelectArticle(const DocId& list, LONG position) override;
  // kind 0 expand, 1 expand all, 2 collapse, 3 collapse all, at the message's row.
  void ExpandOrCollapseAt(int kind, const DocId& list, LONG position) override;
  ArticleRange CurrentRange() override { return view.CurrentRange(); }
  std::string ListName() override;
  ArticleList* GetArticleList() override { return view.GetList(); }

  // Reader commands.
  void SkipToNextUnread() override { NextUnread(false, false); }
  bool CanSkipToNextUnread() override { return true; }
  void GetHeaders(int mode) override;
  bool CanGetHeaders() override { return !IsFolder(); }
  void MarkRead() override { view.MarkSelected(true); }
  void MarkAllRead() override { MarkAll(true); }
  void MarkAllGroupsRead() override {}
  bool CanMarkRead() override { return HasSelection(); }
  bool CanMarkAllRead() override { return view.RowCount() > 0; }
  bool CanMarkAllGroupsRead() override { return false; }
  void MarkUnread() override { view.MarkSelected(false); }
  void MarkAllUnread() override { MarkAll(false); }
  bool CanMarkUnread() override { return HasSelection(); }
  bool CanMarkAllUnread() override { return view.RowCount() > 0; }
  void SkipToNextUnreadGroup() override;
  bool CanSkipToNextUnreadGroup() override { return true; }
  void ViewNextUnread() override { NextUnread(true, false); }
  bool CanViewNextUnread() override { return HasSelection(); }
  void NewPost() override;
  bool CanNewPost() override { return true; }
  void FollowUp() override;
  bool CanFollowUp() override;
  void Reply() override;
  bool CanReply() override { return OneRowSelected(); }
  void Forward() override;
  bool CanForward() override;
  // The selected messages go to the folder that the command names.
  void CopyToFolder(UINT command) override;
  void MoveToFolder(UINT command) override { CopyToFolder(command); }
  bool CanCopyOrMove(UINT command) override;
  bool CanFind() override { return view.RowCount() > 0; }
  bool FindNext(const std::string& text, bool fromStart) override;
  void GetFindInfo(PaneFindInfo& info) override;

  // From the view.
  void NotifyList(int kind, LPARAM detail) override;
  void ListSelectionChanged() override;
  std::int16_t OnIconClick(long row, int x, bool doubleClick) override;
  void ViewItemCommand() override { ViewItem(true); }
  void ShowRowMenu(TPoint point) override;

  void ViewItem(bool command);
  void NextUnread(bool viewIt, bool nextThread);
  void NextUnreadInThread(bool viewIt);
  void MarkForRetrieval(bool skip);
  void UpdateTitles();

  // The list window's painter.
  void PaintRowContents(TDC& dc, long row, bool isFocusRow, bool isSelected, bool showHighlight, const TRect& rowRect,
                        const TRect& paintRect) override;
  void AdjustRowHeight(TDC& dc, int& height, int normalHeight, int boldHeight) override;

  // The header's.
  void ColumnClicked(int column) override;
  void ColumnsResized() override;

  ArticleListWinView& GetView() { return view; }
  ArticleListBrowser* GetListBrowser() const { return list; }
  HeaderWin* GetHeaderWin() const { return header; }
  const IconRow& GetIconRow() const { return icons; }
  // Where column i's text starts in the list window.
  int ColumnLeft(int i) const { return columnPixels[i] + frameWidth; }

 protected:
  // Whether the task manager is online; tests answer it themselves.
  virtual bool IsOnline();

  void CmViewItem() { ViewItem(true); }
  void CeViewItem(TCommandEnabler& ce);
  void CmGetBodies();
  void CeNotFolderSelected(TCommandEnabler& ce);
  void CmUp();
  void CeUp(TCommandEnabler& ce);
  void CmDown();
  void CeDown(TCommandEnabler& ce);
  void CmViewNextInThread() { NextUnreadInThread(true); }
  void CmSkipNextInThread() { NextUnreadInThread(false); }
  void CeNextInThread(TCommandEnabler& ce);
  void CmFocusGroups();
  void CmExpand() { view.ExpandCurrent(); }
  void CmExpandAll() { view.ExpandAll(); }
  void CmCollapse();
  void CmCollapseAll() { view.CollapseAll(); }
  void CeThreads(TCommandEnabler& ce);
  void CmMarkForRetrieval() { MarkForRetrieval(true); }
  void CmWatch();
  void CmIgnore();
  void CmDeleteMessages();
  void CeSelected(TCommandEnabler& ce);
  void CmSaveMessagesAs();
  void CmPrint();
  void CmCancel();
  void CeCancel(TCommandEnabler& ce);
  void CmDeleteBodies();
  void CmKeep();
  void CmSaveAttachments() { SaveAttachments(false); }
  void CmLaunchAttachments() { SaveAttachments(true); }
  void SaveAttachments(bool launch);
  void CmSaveAttachmentManually();
  void CmDeleteAttachments();
  void EvWinIniChange();
  LRESULT EvSettingsChanged(WPARAM, LPARAM changedIds);
  DECLARE_RESPONSE_TABLE(ArticleListPane);

 private:
  bool HasSelection() { return view.RowCount() > 0 && view.CountSelected() > 0; }
  bool OneRowSelected() { return view.RowCount() > 0 && view.CountSelected() == 1; }
  bool InThreadOrder();
  void MarkAll(bool read);
  void ReadColors();
  void RefreshColumnPixels();
  void FitStatusColumn(TDC& dc);
  void RepaintAll();
  void SetCurrentRow(long row, bool notify);
  void PaintColumnText(TDC& dc, int x, int y, int left, int right, const TRect& rowRect, const std::string& text);

  HeaderWin* header;
  ArticleListBrowser* list;
  ArticleListWinView view;
  std::int16_t columnPixels[kArticleListColumnCount] = {-1, 0, 0, 0};
  int frameWidth;
  int indentUnit = -1;
  int maxNestLevel = 0;
  COLORREF normalTextColor = 0;
  COLORREF unreadColor = 0;
  COLORREF selectedUnreadColor = 0;
  IconRow icons;
};
