/*
 * Builds a host window with one list, or two side by side, and drives the first with messages sent
 * straight to its window. Each key or mouse helper writes the thread's keyboard state before it
 * sends, so that modifiers read from the state and from the message agree. Since that state
 * outlasts the fixture, the destructor clears it for the next test.
 */
#include "tests/toolkit/list_fixture.h"

#include <cstring>

#include "tests/support/message_pump.h"

int CountedDragInfo::live = 0;

namespace {

void SetModifiers(bool ctrl, bool shift, bool scrollLock) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  // The high bit marks a key as held, the low bit as toggled, hence 0x01 for Scroll Lock.
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_SCROLL] = scrollLock ? 0x01 : 0;
  ::SetKeyboardState(keys);
}

}  // namespace

ListFixture::ListFixture(long rows, int shownRows, bool dragEnabled, long targetRows) : model(rows) {
  host = new FocusHost;
  host->Attr.X = 10;
  host->Attr.Y = 10;
  host->Attr.W = 500;
  host->Attr.H = 600;
  list = new ListBrowser(host, &model, &painter, dragEnabled);
  list->Attr.X = 0;
  list->Attr.Y = 0;
  list->Attr.W = 200;
  list->Attr.H = 100;
  if (targetRows >= 0) {
    targetModel.rows = targetRows;
    target = new ListBrowser(host, &targetModel, &painter, false);
    target->Attr.X = 250;
    target->Attr.Y = 0;
    target->Attr.W = 200;
    target->Attr.H = 300;
  }
  host->focusTarget = list;
  app.SetMainWindow(host);
  host->Create();
  PumpMessagesFor(20);  // the first showing of the window
  // Size the list so that its client area holds exactly the asked rows.
  const TRect outer = list->GetWindowRect();
  const TRect inner = list->GetClientRect();
  // Outer height less client height is the frame, so 20 rows ask for 320 pixels plus the frame.
  list->MoveWindow(0, 0, outer.Width(), outer.Height() - inner.Height() + shownRows * kRowHeight, true);
  Pump();
  list->SetFocus();
  Pump();
  // Drops the rows logged during setup, so that tests see only later painting.
  painter.painted.clear();
}

ListFixture::~ListFixture() { SetModifiers(false, false, false); }

void ListFixture::Pump() { PumpMessagesFor(0); }

void ListFixture::Key(int vk, bool ctrl, bool shift, bool scrollLock) {
  SetModifiers(ctrl, shift, scrollLock);
  list->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
}

void ListFixture::Mouse(UINT msg, int x, int y, WPARAM keys) {
  SetModifiers((keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0, false);
  list->SendMessage(msg, keys, MAKELPARAM(x, y));
}

TPoint ListFixture::TargetPoint(int x, int y) const {
  TPoint p(x, y);
  target->ClientToScreen(p);
  list->ScreenToClient(p);
  return p;
}

std::set<long> ListFixture::Selected() const {
  std::set<long> rows;
  SetNIter it(model.selection);
  // A negative number ends the iteration; row 0 is a valid row.
  for (long r = it++; r >= 0; r = it++) rows.insert(r);
  return rows;
}

std::set<long> RowsFrom(long first, long last) {
  std::set<long> rows;
  for (long r = first; r <= last; ++r) rows.insert(r);
  return rows;
}
