// The client of a browser window: it owns the three panes, the two splitters and the tab strip
// shown while a pane is zoomed, places the panes in the window's arrangement and pane order,
// moves the focus between panes and passes selections on: a group chosen in the group pane
// opens in the message list, a message chosen there opens in the message text pane.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "browser/browse_layout_geometry.h"
#include "platform/framework/layout_window.h"
#include "store/docmgr/doc_id.h"

class ActiveLayoutInfo;
class Margin;
class Pane;
class TabsWin;
class TMenuDescr;

// The client's key table.
constexpr UINT kBrowseWinAccelerators = 20585;

// Pane indices: the group and folder list, the message list, the message text.
enum BrowsePaneIndex { kGroupPane = 0, kListPane = 1, kTextPane = 2 };

class BrowseWinClient;
// Builds the three panes of a client, each with the client as its parent, in index order.
using BrowsePaneMaker = std::function<std::array<Pane*, 3>(BrowseWinClient& client)>;

class BrowseWinClient : public TLayoutWindow {
 public:
  // mdiClientRect is the MDI client's client rectangle, which the layout's default splitter
  // positions are taken from.
  BrowseWinClient(TWindow* parent, const TRect& mdiClientRect, const BrowsePaneMaker& makePanes);
  ~BrowseWinClient() override;

  // Requests of the panes.
  // A group or folder was chosen in the group pane.
  void RequestGroupOpen(bool immediate, bool activateList, bool selectFirstUnread);
  // A message was chosen in the message list.
  void RequestMessageOpen(bool immediate);
  // Shows these messages in the text pane at once and activates it.
  void ShowMessage(const ArticleRange& range);
  // The text pane moved to another message: the list follows while View/AutoOpenMode is on.
  void SyncListToMessage(const DocId& list, LONG position);
  // Moves the group pane to the next group with unread messages; see the .cpp.
  bool NextUnreadGroup(bool force);
  void ActivateListPane();
  void ActivatePane(Pane* pane);
  // True when the active pane changed.
  bool SetActivePane(Pane* pane);
  // The group pane's menu description changed: the browser window merges it again.
  void MergePaneMenu();

  Pane* GetPane(int index) const { return panes[static_cast<std::size_t>(index)]; }
  Pane* GetActivePane() const { return activePane; }
  bool IsZoomed() const { return zoomed; }
  ActiveLayoutInfo& GetLayout() const { return *layout; }
  const BrowseFit& GetFit() const { return fit; }
  Margin* GetSplitter(int index) const { return splitters[static_cast<std::size_t>(index)]; }
  TabsWin* GetTabs() const { return tabs; }
  // The place (0-2) that holds the pane in the current pane order, -1 when none.
  int PlaceOf(const Pane* pane) const;
  // The browser window's caption: the message list's caption text, or "No Groups".
  std::string CaptionText() const;

  // Placing: the splitters from the layout's offsets within their limits, then the panes.
  void PositionSplitters();
  void ApplyArrangement();
  // The splitter's limits in the current arrangement and size.
  SplitterLimits GetSplitterLimits(int splitter) const;
  // A splitter drag ended at this offset from its lower limit.
  void SplitterMoved(int splitter, int offset);
  // Arrangement and pane order changed (the layout dialog).
  void ChangeLayout(int arrangement, int paneOrder);
  // Flips the zoom of the active pane.
  void ToggleZoom();

  void SetupWindow() override;
  bool IdleAction(long idleCount) override;
  LRESULT EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;

 protected:
  void EvSize(WPARAM wParam, LPARAM lParam);
  void EvSetFocus(WPARAM losing, LPARAM);
  DECLARE_RESPONSE_TABLE(BrowseWinClient);

 private:
  BrowseGeometry Geometry() const;
  void OpenGroup(bool selectFirstUnread);
  void OpenMessage();
  void UpdateCaption();
  void TellPanesZoomState();
  void MovePaneFocus(int step);

  void CmShowCabinet(UINT command);
  void CeShowCabinet(TCommandEnabler& ce);
  void CmTextOption(UINT command);
  void CeTextOption(TCommandEnabler& ce);
  void CmMarkAllGroupsRead();
  void CeMarkAllGroupsRead(TCommandEnabler& ce);
  void CmZoom() { ToggleZoom(); }
  void CeZoom(TCommandEnabler& ce);
  void CmNextPane() { MovePaneFocus(1); }
  void CmPreviousPane() { MovePaneFocus(-1); }
  void CmFocusPane(UINT command);
  void CeFocusPane(TCommandEnabler& ce);
  void CmWindowLayout();
  void CmMakeDefault();
  void CmTab(UINT command);

  std::unique_ptr<ActiveLayoutInfo> layout;
  std::array<Margin*, 2> splitters{};
  std::array<Pane*, 3> panes{};
  Pane* activePane = nullptr;
  bool zoomed = false;
  bool groupOpenPending = false;
  bool pendingSelectFirstUnread = false;
  bool messageOpenPending = false;
  TabsWin* tabs = nullptr;
  TSize lastSize;
  BrowseFit fit;  // the stored offsets were made for the MDI client the window opened in
};
