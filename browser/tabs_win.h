// The tab strip across the top of a browser window while a pane is zoomed: one tab per pane,
// the active one marked; pressing a tab sends its command to the parent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/window.h"

class TabsWin : public TWindow {
 public:
  struct Tab {
    std::string text;
    UINT command;
  };

  // Each tab's text is the STRING whose id is also its command.
  TabsWin(TWindow* parent, const std::vector<UINT>& commands);

  const char* GetClassName() override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  void SetActiveTab(int index);
  int GetActiveTab() const { return activeTab; }
  int GetTabWidth() const { return tabWidth; }
  int GetStripHeight() const { return stripHeight; }
  int GetTabCount() const { return static_cast<int>(tabs.size()); }

 protected:
  void EvLButtonDown(WPARAM keys, LPARAM point);
  DECLARE_RESPONSE_TABLE(TabsWin);

 private:
  void PaintTab(TDC& dc, int index);

  std::vector<Tab> tabs;
  std::int16_t activeTab = 0;
  int tabWidth = 0;
  int stripHeight = 0;
};
