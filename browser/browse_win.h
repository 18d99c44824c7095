// A browser window: an MDI child whose client shows the three panes. At most five are open at
// a time, the last one cannot be closed on its own, and the one that last had the focus keeps
// its placement for the next run.
#pragma once

#include "browser/browse_win_client.h"
#include "platform/framework/mdi_child.h"

class TMDIClient;

constexpr int kMaxBrowseWindows = 5;

class BrowseWin : public TMDIChild {
 public:
  BrowseWin(TMDIClient& parent, BrowseWinClient* client);
  ~BrowseWin() override;

  BrowseWinClient& GetBrowseClient() const { return *browseClient; }
  // Browser windows open now, and the one that last had the focus (or none).
  static int GetCount();
  static BrowseWin* GetLastFocused();

  void GetWindowClass(WNDCLASS& wndClass) override;
  void SetupWindow() override;
  void CleanupWindow() override;
  bool CanClose() override;
  // The group pane's menu description becomes the window's and is merged into the frame's.
  void MergePaneMenu();
  // Every browser window's system-menu Close item: grayed while fewer than two exist.
  static void UpdateCloseItems();

 protected:
  LRESULT EvDeferredUpdate(WPARAM, LPARAM);
  void EvClose();
  void EvSetFocus(WPARAM losing, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(BrowseWin);

 private:
  BrowseWinClient* browseClient;
  bool counted = false;
};

// Opens a browser window in the MDI client with the panes the maker builds: refused with message
// 4756 when five are open. Returns the window, or null when refused or not created.
BrowseWin* OpenBrowserWindow(TMDIClient& mdiClient, const BrowsePaneMaker& makePanes);
// The same with the group and folder list, the message list and the message text pane on the
// run's documents: command 4413 and the first window at start-up.
BrowseWin* OpenBrowserWindow(TMDIClient& mdiClient);
