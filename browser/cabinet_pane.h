// The group pane of a browser window: one of the four cabinets of the group database (all
// groups and folders, subscribed groups and folders, new groups, folders) as a one-column list
// with state icons, unread counts and names. It answers the pane commands for groups, opens
// the chosen group or folder in the message list, and takes messages dropped on a folder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "browser/cabinet_view.h"
#include "browser/pane.h"
#include "toolkit/browse_header_msg_handler.h"
#include "toolkit/icon_row.h"
#include "toolkit/list_painter.h"

class ListBrowser;

class CabinetPane : public Pane, public ListPainter, public BrowseHeaderMsgHandler {
 public:
  static constexpr int kCabinetCount = 4;

  explicit CabinetPane(BrowseWinClient* parent);
  ~CabinetPane() override;

  void SetupWindow() override;

  // 0 all groups and folders, 1 subscribed, 2 new groups, 3 folders.
  void ShowCabinet(int index);
  void ShowCabinetForCommand(UINT command);
  // Clicking the header's title cycles through the four.
  void NextCabinet();
  void OpenSelectedItem();
  int GetCurrentIndex() const { return current; }
  CabinetView& GetView() const { return *views[current]; }
  ListBrowser* GetList() const { return list; }
  // The unread count ends 5 and the name starts 6 of these widths right of the icons.
  int GetAveCharWidth() const { return aveCharWidth; }
  int GetTextLeft() const { return leftMargin + icons->GetTotalWidth(); }

  // What the views ask of their pane.
  void RequestGroupOpen(bool immediate, bool activateList, bool selectFirstUnread);
  void ShowContextMenuAt(UINT menuId, TPoint listPoint);

  // Pane operations.
  void SkipToNextUnread() override { SkipToNextUnread(true, false); }
  bool SkipToNextUnread(bool includeCurrent, bool callerChoosesPane) override;
  bool CanSkipToNextUnread() override;
  void GetHeaders(int mode) override;
  bool CanGetHeaders() override;
  void MarkRead() override {}
  void MarkAllRead() override;
  void MarkAllGroupsRead() override;
  bool CanMarkRead() override { return false; }
  bool CanMarkAllRead() override { return HasValidCurrent(); }
  bool CanMarkAllGroupsRead() override { return HasValidCurrent(); }
  void MarkUnread() override {}
  void MarkAllUnread() override;
  bool CanMarkUnread() override { return false; }
  bool CanMarkAllUnread() override { return HasValidCurrent(); }
  void SkipToNextUnreadGroup() override;
  bool CanSkipToNextUnreadGroup() override { return CanSkipToNextUnread(); }
  void ViewNextUnread() override {}
  bool CanViewNextUnread() override { return false; }
  void NewPost() override;
  bool CanNewPost() override { return true; }
  void FollowUp() override {}
  bool CanFollowUp() override { return false; }
  void Reply() override {}
  bool CanReply() override { return false; }
  void Forward() override {}
  bool CanForward() override { return false; }
  void CopyToFolder(UINT) override {}
  void MoveToFolder(UINT) override {}
  bool CanCopyOrMove(UINT) override { return false; }
  GroupCabinet* GetCabinet() override { return &GetView().GetCabinet(); }
  void GetSelectedItems(SetN& items) override { items = GetView().GetSelectedItems(); }
  LONG GetCabinetIndex() override { return GetView().GetCurrent(); }
  bool IsFolder() override { return GetView().GetCabinet().IsFolderCabinet(); }
  bool CanFind() override;
  bool FindNext(const std::string& text, bool fromStart) override;
  void GetFindInfo(PaneFindInfo& info) override;
  const TMenuDescr* GetMenuDescr() override { return &GetView().GetPaneMenu(); }

  // The list's rows.
  void PaintRowContents(TDC& dc, long row, bool isFocusRow, bool isSelected, bool showHighlight,
                        const TRect& rowRect, const TRect& paintRect) override;
  void AdjustRowHeight(TDC& dc, int& height, int normalHeight, int boldHeight) override;
  void ColumnClicked(int) override { NextCabinet(); }

 protected:
  LRESULT EvSettingsChanged(WPARAM, LPARAM changedIds);
  void CmShowCabinet(UINT command) { ShowCabinetForCommand(command); }
  void CeShowCabinet(TCommandEnabler& ce);
  void CmViewItem() { OpenSelectedItem(); }
  void CeViewItem(TCommandEnabler& ce);
  DECLARE_RESPONSE_TABLE(CabinetPane);

 private:
  void CreateView(int index);
  bool HasValidCurrent();
  void SetTitle();

  std::array<std::unique_ptr<CabinetView>, kCabinetCount> views;
  std::uint16_t current = 0;
  ListBrowser* list = nullptr;
  std::int16_t aveCharWidth = 1;
  std::int16_t leftMargin;
  bool showIds;
  std::unique_ptr<IconRow> icons;
  COLORREF textColor;
};
