#include "tests/browser/browser_fixture.h"

#include "browser/browse_layout.h"
#include "tests/support/message_pump.h"

BrowserFixture::BrowserFixture() {
  DefaultLayoutInfo::Forget();
  frame->Attr.X = frame->Attr.Y = 0;
  frame->Attr.W = 800;
  frame->Attr.H = 600;
  app.SetMainWindow(frame);
  frame->Create();
  frame->Show(SW_SHOW);
  PumpMessagesFor(10);
}

BrowserFixture::~BrowserFixture() { DefaultLayoutInfo::Forget(); }

BrowseWin* BrowserFixture::Open() {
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
