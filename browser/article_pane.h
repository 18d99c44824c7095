// The message text pane of a browser window: one message with a caption of subject, author and
// date in its header and its text (or why the text is not there) in a read-only editor. It
// answers the message commands for that message, moves to other messages, keeps the message
// list in step and marks a message read once it has really been shown.
#pragma once

#include <cstdint>

#include "browser/pane.h"
#include "foundation/text_buf.h"
#include "store/docmgr/view.h"
#include "toolkit/big_edit.h"
#include "toolkit/browse_header_msg_handler.h"

class Article;
class ArticlePane;
class DocMgr;

// The pane's hold on the shown message.
class ArticleView : public View {
 public:
  ArticleView(DocMgr& manager, ArticlePane& pane);

  // Any change of the message composes the pane's text again.
  void Notify(WORD code, WORD detail, LPARAM value) override;

  // True when the shown message changed: a range that holds the shown (still valid) message
  // keeps it.
  bool SetArticle(const ArticleRange& range);
  void MarkReadOnce();
  bool CanMove(bool down);
  bool Move(bool down);
  bool NextUnread(bool fromCurrent, bool nextThread);
  bool NextUnreadInThread();

  Article* GetArticle() const;
  bool GetShowAllHeaders() const { return showAllHeaders != 0; }
  void SetShowAllHeaders(bool flag) { showAllHeaders = flag ? 1 : 0; }
  bool IsMarkedRead() const { return markedRead != 0; }

 private:
  bool ShowPosition(long position);

  ArticlePane& pane;
  std::uint16_t showAllHeaders;
  std::uint16_t markedRead = 0;
};

// The pane's editor: read only, with the pane's own mouse and keypad handling in front of the
// editor's.
class ArticleViewer : public BigEdit {
 public:
  explicit ArticleViewer(ArticlePane& pane);

  bool GetFixedFont() const { return fixedFont != 0; }
  void SetFixedFont(bool flag) { fixedFont = flag ? 1 : 0; }
  // The settings' font, colours, tabs and quote markers again.
  void ApplyAppearance();

 protected:
  void EvLButtonDblClk(WPARAM keys, LPARAM point);
  void EvRButtonDown(WPARAM keys, LPARAM point);
  void EvRButtonUp(WPARAM keys, LPARAM point);
  void EvKeyDownFirst(WPARAM key, LPARAM flags);
  void EvCharFirst(WPARAM key, LPARAM flags);
  void EvSetFocusFirst();
  LRESULT EvKillFocusFirst(WPARAM gaining, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(ArticleViewer);

 private:
  void ShowMenuAt(LPARAM point);

  ArticlePane& pane;
  std::uint16_t fixedFont;
  // The character that a keypad plus or minus key sends after its key; it is not taken twice.
  char keypadChar = 0;
};

class ArticlePane : public Pane, public BrowseHeaderMsgHandler {
 public:
  ArticlePane(BrowseWinClient* parent, DocMgr& documents);
  ~ArticlePane() override;

  void ShowArticle(const ArticleRange& range) override;
  void ComposeText();
  // The editor lets go of the message's text before the document that holds it may go.
  void ReleaseText();
  void ViewItem(bool skip);
  void NextUnread(bool view, bool nextThread);
  void NextUnreadInThread(bool view);
  // Kinds: 0 expand, 1 expand all, 2 collapse, 3 collapse all.
  void ExpandOrCollapse(int kind);
  void ShowContextMenuAt(TPoint screenPoint);

  bool GetWordWrap() const;
  void SetWordWrap(bool flag);
  bool GetFixedFont() const;
  void SetFixedFont(bool flag);
  bool GetShowHeader() const;
  void SetShowHeader(bool flag);

  ArticleView& GetView() { return view; }
  ArticleViewer& GetViewer() const { return *viewer; }
  // The display state of the shown message (5: none).
  std::uint16_t GetDisplayState();
  bool IsValidArticle();

  void ShowZoomState(Pane* activePane, bool zoomed) override;

  // Pane operations.
  void SkipToNextUnread() override { NextUnread(false, false); }
  bool CanSkipToNextUnread() override { return true; }
  void GetHeaders(int mode) override;
  bool CanGetHeaders() override;
  void MarkRead() override;
  void MarkAllRead() override;
  void MarkAllGroupsRead() override {}
  bool CanMarkRead() override { return HasMessages(); }
  bool CanMarkAllRead() override { return HasMessages(); }
  bool CanMarkAllGroupsRead() override { return false; }
  void MarkUnread() override;
  void MarkAllUnread() override;
  bool CanMarkUnread() override { return HasMessages(); }
  bool CanMarkAllUnread() override { return HasMessages(); }
  void SkipToNextUnreadGroup() override;
  bool CanSkipToNextUnreadGroup() override { return true; }
  void ViewNextUnread() override { NextUnread(true, false); }
  bool CanViewNextUnread() override { return true; }
  void NewPost() override;
  bool CanNewPost() override;
  void FollowUp() override;
  bool CanFollowUp() override;
  void Reply() override;
  bool CanReply() override;
  void Forward() override;
  bool CanForward() override;
  // The shown message goes to the folder that the command names.
  void CopyToFolder(UINT command) override;
  void MoveToFolder(UINT command) override { CopyToFolder(command); }
  bool CanCopyOrMove(UINT command) override;
  ArticleList* GetArticleList() override;
  bool CanFind() override { return false; }

  // BrowseHeaderMsgHandler
  void ColumnClicked(int) override {}

 protected:
  void CmViewItem() { ViewItem(true); }
  void CeViewItem(TCommandEnabler& ce);
  void CmRetrieveBody();
  void CmUp() { Step(false); }
  void CeUp(TCommandEnabler& ce);
  void CmDown() { Step(true); }
  void CeDown(TCommandEnabler& ce);
  void CmViewNextUnreadInThread() { NextUnreadInThread(true); }
  void CmNextUnreadInThread() { NextUnreadInThread(false); }
  void CeAlways(TCommandEnabler& ce);
  void CmActivateList();
  void CmExpandOrCollapse(UINT command);
  void CeExpandOrCollapse(TCommandEnabler& ce);
  void CmMarkForRetrieval() { ToggleRetrievalMark(true); }
  void CeMarkForRetrieval(TCommandEnabler& ce);
  void CmWatchThread();
  void CmIgnoreThread();
  void CeThreadCommand(TCommandEnabler& ce);
  void CmKeep();
  void CmDelete();
  void CmSaveAttachments() { SaveAttachments(false); }
  void CmLaunchAttachments() { SaveAttachments(true); }
  void SaveAttachments(bool launch);
  void CmSaveAttachmentManually();
  void CmDeleteAttachments();
  void CmSaveMessagesAs();
  void CmPrint();
  void CmDeleteBody();
  void CmCancelMessage();
  void CeValidMessage(TCommandEnabler& ce);
  void CmWordWrap() { SetWordWrap(!GetWordWrap()); }
  void CeWordWrap(TCommandEnabler& ce);
  void CmFixedFont() { SetFixedFont(!GetFixedFont()); }
  void CeFixedFont(TCommandEnabler& ce);
  void CmShowHeader() { SetShowHeader(!GetShowHeader()); }
  void CeShowHeader(TCommandEnabler& ce);
  void CmEditFind();
  void CmEditFindNext();
  void CeEditFind(TCommandEnabler& ce);
  void CeEditFindNext(TCommandEnabler& ce);
  LRESULT EvSettingsChanged(WPARAM, LPARAM changedIds);
  DECLARE_RESPONSE_TABLE(ArticlePane);

 private:
  void Step(bool down);
  void ToggleRetrievalMark(bool skip);
  void SyncList();
  bool HasMessages();
  bool CanFetchBody();
  bool IsMarkable();

  ArticleView view;
  HeaderWin* header;
  ArticleViewer* viewer;
  // Shown while there is no message, so that the editor never holds a text that goes away.
  TextBuf emptyText;
};
