// Small panes for the tests of the browser window: each records the requests it gets and
// answers the enablers as the test sets them; its main window takes the focus.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "browser/browse_win_client.h"
#include "browser/pane.h"

class GroupCabinet;

class TestPane : public Pane {
 public:
  TestPane(BrowseWinClient* client, const char* name);

  void SkipToNextUnread() override { Record("SkipToNextUnread"); }
  bool CanSkipToNextUnread() override { return enabled; }
  void GetHeaders(int mode) override { Record("GetHeaders:" + std::to_string(mode)); }
  bool CanGetHeaders() override { return enabled; }
  void MarkRead() override { Record("MarkRead"); }
  void MarkAllRead() override { Record("MarkAllRead"); }
  void MarkAllGroupsRead() override { Record("MarkAllGroupsRead"); }
  bool CanMarkRead() override { return enabled; }
  bool CanMarkAllRead() override { return enabled; }
  bool CanMarkAllGroupsRead() override { return enabled; }
  void MarkUnread() override { Record("MarkUnread"); }
  void MarkAllUnread() override { Record("MarkAllUnread"); }
  bool CanMarkUnread() override { return enabled; }
  bool CanMarkAllUnread() override { return enabled; }
  void SkipToNextUnreadGroup() override { Record("SkipToNextUnreadGroup"); }
  bool CanSkipToNextUnreadGroup() override { return enabled; }
  void ViewNextUnread() override { Record("ViewNextUnread"); }
  bool CanViewNextUnread() override { return enabled; }
  void NewPost() override { Record("NewPost"); }
  bool CanNewPost() override { return enabled; }
  void FollowUp() override { Record("FollowUp"); }
  bool CanFollowUp() override { return enabled; }
  void Reply() override { Record("Reply"); }
  bool CanReply() override { return enabled; }
  void Forward() override { Record("Forward"); }
  bool CanForward() override { return enabled; }
  void CopyToFolder(UINT command) override { Record("CopyToFolder:" + std::to_string(command)); }
  void MoveToFolder(UINT command) override { Record("MoveToFolder:" + std::to_string(command)); }
  bool CanCopyOrMove(UINT) override { return enabled; }

  GroupCabinet* GetCabinet() override { return cabinet ? cabinet : Pane::GetCabinet(); }
  LONG GetCabinetIndex() override { return cabinet ? current : Pane::GetCabinetIndex(); }
  void GetSelectedItems(SetN& items) override;
  bool IsFolder() override { return folder; }

  bool CanFind() override { return findable; }
  bool FindNext(const std::string& text, bool fromStart) override;
  void GetFindInfo(PaneFindInfo& info) override { info = findInfo; }

  bool SkipToNextUnread(bool includeCurrent, bool callerChoosesPane) override;
  void ShowArticleList(const DocId& list, bool forceAndSelect) override;
  void SelectArticle(const DocId& list, LONG position) override;
  ArticleRange CurrentRange() override { return range; }
  std::string ListName() override { return listName; }
  void ShowArticle(const ArticleRange& shown) override;
  void ShowZoomState(Pane* activePane, bool zoomed) override;

  void Record(const std::string& call) { calls.push_back(call); }
  // The calls since the last look, which are then forgotten.
  std::vector<std::string> TakeCalls();

  std::vector<std::string> calls;
  bool enabled = true;
  bool folder = false;
  bool findable = false;
  std::string findsText;  // FindNext answers true for this text
  PaneFindInfo findInfo;
  GroupCabinet* cabinet = nullptr;
  LONG current = -1;
  std::vector<LONG> selection;  // empty: the current item alone
  bool nextUnreadFound = false;
  std::string listName;
  ArticleRange range;
  TWindow* list;
};

// A pane maker that builds three test panes, named "groups", "list" and "text", and hands them out.
BrowsePaneMaker MakeTestPanes(std::array<TestPane*, 3>& made);
