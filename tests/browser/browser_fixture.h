// An MDI frame in which the tests open browser windows with test panes.
#pragma once

#include <array>
#include <vector>

#include "browser/browse_win.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_client.h"
#include "tests/browser/test_panes.h"
#include "tests/support/ini_fixture.h"

struct BrowserFixture {
  BrowserFixture();
  ~BrowserFixture();

  // A browser window with fresh test panes, whose panes are then panes.
  BrowseWin* Open();
  BrowseWinClient& Client(BrowseWin* window) const { return window->GetBrowseClient(); }
  // The window's place in its parent's client area.
  static TRect PlaceInParent(TWindow& w);

  IniFixture ini;
  TApplication app{"kolvi"};
  TMDIClient* mdi = new TMDIClient;
  TDecoratedMDIFrame* frame = new TDecoratedMDIFrame("Kolvi", TResId(), *mdi);
  std::array<TestPane*, 3> panes{};
};
