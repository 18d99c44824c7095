/*
 * Shows an 800 x 600 MDI frame, opens browser windows with test panes in it and converts places to
 * the parent's client coordinates; the default layout is forgotten before and after.
 */
#include "tests/browser/browser_fixture.h"

#include "browser/browse_layout.h"
#include "tests/support/message_pump.h"
#include "tests/support/show_main_window.h"

BrowserFixture::BrowserFixture() {
  DefaultLayoutInfo::Forget();
  ShowMainWindow(app, frame, 800, 600);
  PumpMessagesFor(10);
}

BrowserFixture::~BrowserFixture() { DefaultLayoutInfo::Forget(); }

BrowseWin* BrowserFixture::Open() {
  // Refills panes, so the array belongs to the window opened last.
  BrowseWin* window = OpenBrowserWindow(*mdi, MakeTestPanes(panes));
  PumpMessagesFor(10);
  return window;
}

TRect BrowserFixture::PlaceInParent(TWindow& w) {
  TRect r = w.GetWindowRect();
  TPoint p(r.left, r.top);
  w.GetParent()->ScreenToClient(p);
  return r.MovedTo(p.x, p.y);
}
