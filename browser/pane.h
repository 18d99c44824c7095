// The common base of the three panes of a browser window (group and folder list, message list,
// message text): the frame of a column header, a zoom button and the pane's own window below,
// the reader commands with one operation and one enabler per command, which each pane answers
// in its own way, and the commands on groups, which act on the selected groups in the group
// pane and on the shown group in the others.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/set_n.h"
#include "platform/framework/layout_window.h"
#include "platform/framework/menu_descr.h"
#include "store/docmgr/doc_id.h"
#include "toolkit/find_dlg.h"

class ArticleList;
class BrowseWinClient;
class GroupCabinet;
class HeaderWin;
class MinMaxWin;
class TCommandEnabler;

// The pane key table.
constexpr UINT kPaneAccelerators = 20586;

// What the Find dialog of a pane shows: its title, the not-found message and the text limit.
struct PaneFindInfo {
  UINT titleId = 0;
  UINT notFoundId = 0;
  UINT textLimit = 0;
};

class Pane : public TLayoutWindow {
 public:
  Pane(BrowseWinClient* parent, const char* name);
  ~Pane() override;

  BrowseWinClient& GetClient() const { return *client; }
  const std::string& GetSearchText() const { return searchText; }
  TWindow* GetMainWin() const { return mainWindow; }
  HeaderWin* GetHeader() const { return header; }
  MinMaxWin* GetZoomButton() const { return zoomButton; }

  // The browser client tells every pane after set-up and after each zoom change: the header
  // shows its active-pane mark only while not zoomed, the zoom button shows the state.
  virtual void ShowZoomState(Pane* activePane, bool zoomed);
  // A focus change: the header goes inactive when the focus leaves the pane.
  virtual void FocusLeaving(HWND losing, HWND gaining);

  // Reader commands and their enablers.
  virtual void SkipToNextUnread() = 0;                 // 4344
  virtual bool CanSkipToNextUnread() = 0;
  virtual void GetHeaders(int mode) = 0;               // 4377 (0), 4379 (1), 4380 (2), 4381 (3)
  virtual bool CanGetHeaders() = 0;
  virtual void MarkRead() = 0;                         // 4366
  virtual void MarkAllRead() = 0;                      // 4367
  virtual void MarkAllGroupsRead() = 0;                // 4370, from the browser client
  virtual bool CanMarkRead() = 0;
  virtual bool CanMarkAllRead() = 0;
  virtual bool CanMarkAllGroupsRead() = 0;
  virtual void MarkUnread() = 0;                       // 4368
  virtual void MarkAllUnread() = 0;                    // 4369
  virtual bool CanMarkUnread() = 0;
  virtual bool CanMarkAllUnread() = 0;
  virtual void SkipToNextUnreadGroup() = 0;            // 4345
  virtual bool CanSkipToNextUnreadGroup() = 0;
  virtual void ViewNextUnread() = 0;                   // 4346
  virtual bool CanViewNextUnread() = 0;
  virtual void NewPost() = 0;                          // 4353
  virtual bool CanNewPost() = 0;
  virtual void FollowUp() = 0;                         // 4355
  virtual bool CanFollowUp() = 0;
  virtual void Reply() = 0;                            // 4356
  virtual bool CanReply() = 0;
  virtual void Forward() = 0;                          // 4357
  virtual bool CanForward() = 0;
  virtual void CopyToFolder(UINT command) = 0;         // 20671-20679, 4862
  virtual void MoveToFolder(UINT command) = 0;         // 20683-20691, 4864
  virtual bool CanCopyOrMove(UINT command) = 0;

  // What the group commands act on. The defaults come from GetArticleList: the shown list's
  // group list, its index there and its folder flag; the group pane answers with its own list
  // and selection.
  virtual GroupCabinet* GetCabinet();
  // The current item alone, or an empty set when there is none.
  virtual void GetSelectedItems(SetN& items);
  virtual LONG GetCabinetIndex();
  virtual bool IsFolder();
  // The message list the pane shows; none in the base.
  virtual ArticleList* GetArticleList();

  virtual bool CanFind();
  virtual bool FindNext(const std::string& text, bool fromStart);
  virtual void GetFindInfo(PaneFindInfo& info);

  // Requests of the browser client to the pane that takes them; the other panes ignore them.
  // The group pane: its menu for the browser window's menu bar, and moving to the next group
  // with unread messages (true when one was found).
  virtual const TMenuDescr* GetMenuDescr();
  virtual bool SkipToNextUnread(bool includeCurrent, bool callerChoosesPane);
  // The message list pane: show a list, follow the message the text pane shows, expand or
  // collapse at a message, the current row's messages and the list's caption text.
  virtual void ShowArticleList(const DocId& list, bool forceAndSelect);
  virtual void SelectArticle(const DocId& list, LONG position);
  virtual void ExpandOrCollapseAt(int kind, const DocId& list, LONG position);
  virtual ArticleRange CurrentRange();
  virtual std::string ListName();
  // The message text pane: show these messages.
  virtual void ShowArticle(const ArticleRange& range);

  // Helpers of the group commands.
  bool HasCurrentItem();
  bool IsCurrentSubscribed();
  bool IsGroupSelected();
  bool IsGroupShown() { return !IsFolder(); }
  int GetCurrentSortOrder();

  // Finding: the search that Find and Find Next run (a message box tells when nothing is found).
  bool Search(const std::string& text, bool fromStart);

  void SetupWindow() override;
  // A press anywhere in the pane makes it the active pane.
  bool PreProcessMsg(MSG& msg) override;
  LRESULT EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
  // A command the pane's own tables do not take goes to its main window when that takes it.
  bool Find(TEventInfo& info) override;

 protected:
  // The subclass constructor gives its window and header; the pane lays them out.
  void SetChildren(TWindow* mainWin, HeaderWin* headerWin);

 private:
  DECLARE_RESPONSE_ENTRIES(Pane);
  bool FindRangeEnabler(TEventInfo& info);
  void EvSetFocus(WPARAM losing, LPARAM);

  void CmSkipToNextUnread() { SkipToNextUnread(); }
  void CeSkipToNextUnread(TCommandEnabler& ce);
  void CmSkipToNextUnreadGroup() { SkipToNextUnreadGroup(); }
  void CeSkipToNextUnreadGroup(TCommandEnabler& ce);
  void CmGetHeaders(UINT command);
  void CeGetHeaders(TCommandEnabler& ce);
  void CeSampleHeaders(TCommandEnabler& ce);
  void CmMarkRead() { MarkRead(); }
  void CeMarkRead(TCommandEnabler& ce);
  void CmMarkAllRead() { MarkAllRead(); }
  void CeMarkAllRead(TCommandEnabler& ce);
  void CmMarkUnread() { MarkUnread(); }
  void CeMarkUnread(TCommandEnabler& ce);
  void CmMarkAllUnread() { MarkAllUnread(); }
  void CeMarkAllUnread(TCommandEnabler& ce);
  void CmViewNextUnread() { ViewNextUnread(); }
  void CeViewNextUnread(TCommandEnabler& ce);
  void CmNewPost() { NewPost(); }
  void CeNewPost(TCommandEnabler& ce);
  void CmFollowUp() { FollowUp(); }
  void CeFollowUp(TCommandEnabler& ce);
  void CmReply() { Reply(); }
  void CeReply(TCommandEnabler& ce);
  void CmForward() { Forward(); }
  void CeForward(TCommandEnabler& ce);
  void CmCopyToFolder(UINT command) { CopyToFolder(command); }
  void CmMoveToFolder(UINT command) { MoveToFolder(command); }
  void CeCopyOrMove(TCommandEnabler& ce);
  void CmSubscribe();
  void CeSubscribe(TCommandEnabler& ce);
  void CmProperties();
  void CeProperties(TCommandEnabler& ce);
  void CmSort(UINT command);
  void CeSort(TCommandEnabler& ce);
  void CmRenameFolder();
  void CeRenameFolder(TCommandEnabler& ce);
  void CmPurge();
  void CePurge(TCommandEnabler& ce);
  void CmDelete();
  void CeDelete(TCommandEnabler& ce);
  void CmZoom();
  void CmFind();
  void CeFind(TCommandEnabler& ce);
  void CmFindNext();
  void CeFindNext(TCommandEnabler& ce);

  BrowseWinClient* client;
  std::string name;
  std::string searchText;
  TWindow* mainWindow = nullptr;
  HeaderWin* header = nullptr;
  MinMaxWin* zoomButton;
};

// The Find dialog of a pane: each search stores its text as the pane's search text and searches
// the pane.
class PaneFindDlg : public FindDlg {
 public:
  PaneFindDlg(Pane& pane, const std::string& caption, UINT textLimit);

 protected:
  bool Search(bool fromStart, const std::string& text) override;

 private:
  Pane& pane;
};
