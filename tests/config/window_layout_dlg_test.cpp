// The Window Layout dialog: Left and Right wrap round a row, a new arrangement swaps the
// pane-order pictures, a click on the chosen button only moves the focus, a click chooses also
// over the program's frame, OK and Cancel, and the dialog growing round strips wider than its
// template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "config/window_layout_dlg.h"
#include "platform/framework/application.h"
#include "platform/framework/frame_window.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/win_dialog.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_dialog.h"

namespace {

using Dialog = Scripted<BrowserLayoutDlg>;

std::array<WORD, 6> PicturesOf(const LayoutButtons& strip) {
  std::array<WORD, 6> pictures{};
  for (int i = 0; i < 6; ++i) pictures[static_cast<std::size_t>(i)] = strip.GetButton(i)->GetGlyph().Id();
  return pictures;
}

int DownButton(const LayoutButtons& strip) {
  int down = -1;
  for (int i = 0; i < 6; ++i)
    if (strip.GetButton(i)->GetButtonState() == TButtonGadget::Down) down = down == -1 ? i : -2;
  return down;
}

void ClickButton(LayoutButtons& strip, int index) {
  const TRect r = strip.GetButton(index)->GetBounds();
  SimulateClick(strip.HWindow, r.left + r.Width() / 2, r.top + r.Height() / 2);
  PumpMessagesFor(5);
}

TEST(WindowLayoutDlg, RightOnTheLastArrangementWrapsAndSwapsThePictures) {
  IniFixture ini;
  std::uint16_t arrangement = 5, order = 3;
  Dialog dialog(nullptr, &arrangement, &order);
  dialog.script = [&](Dialog& d) {
    LayoutButtons& arrangements = d.GetArrangementStrip();
    LayoutButtons& orders = d.GetPaneOrderStrip();
    EXPECT_EQ(PicturesOf(orders), BrowserLayoutDlg::PaneOrderPictures(5));
    EXPECT_EQ(PicturesOf(orders)[0], 20565);
    EXPECT_EQ(DownButton(arrangements), 5);
    EXPECT_EQ(DownButton(orders), 3);
    arrangements.SetFocus();
    SimulateKeyStroke(VK_RIGHT);
    PumpMessagesFor(5);
    EXPECT_EQ(arrangements.GetSelected(), 0);
    EXPECT_EQ(DownButton(arrangements), 0);
    EXPECT_EQ(PicturesOf(orders), BrowserLayoutDlg::PaneOrderPictures(0));
    EXPECT_EQ(PicturesOf(orders)[5], 20540);
    EXPECT_EQ(orders.GetSelected(), 3);
    SimulateKeyStroke(VK_LEFT);
    PumpMessagesFor(5);
    EXPECT_EQ(arrangements.GetSelected(), 5);
    EXPECT_EQ(PicturesOf(orders), BrowserLayoutDlg::PaneOrderPictures(5));
    // The pane-order row wraps the other way round its own pictures.
    orders.SetFocus();
    for (int i = 0; i < 4; ++i) SimulateKeyStroke(VK_LEFT);
    PumpMessagesFor(5);
    EXPECT_EQ(orders.GetSelected(), 5);
    EXPECT_EQ(DownButton(orders), 5);
    EXPECT_EQ(arrangements.GetSelected(), 5);
    PressButton(d.GetHandle(), IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_EQ(arrangement, 5);
  EXPECT_EQ(order, 5);
}

TEST(WindowLayoutDlg, ClickingTheChosenButtonOnlyMovesTheFocus) {
  IniFixture ini;
  std::uint16_t arrangement = 2, order = 1;
  Dialog dialog(nullptr, &arrangement, &order);
  dialog.script = [&](Dialog& d) {
    LayoutButtons& arrangements = d.GetArrangementStrip();
    LayoutButtons& orders = d.GetPaneOrderStrip();
    orders.SetFocus();
    ClickButton(arrangements, 2);
    EXPECT_EQ(GetFocus(), arrangements.HWindow);
    EXPECT_EQ(DownButton(arrangements), 2);
    EXPECT_EQ(PicturesOf(orders), BrowserLayoutDlg::PaneOrderPictures(2));
    ClickButton(arrangements, 4);
    EXPECT_EQ(arrangements.GetSelected(), 4);
    EXPECT_EQ(DownButton(arrangements), 4);
    EXPECT_EQ(PicturesOf(orders), BrowserLayoutDlg::PaneOrderPictures(4));
    ClickButton(orders, 0);
    EXPECT_EQ(GetFocus(), orders.HWindow);
    EXPECT_EQ(DownButton(orders), 0);
    PressButton(d.GetHandle(), IDCANCEL);
  };
  // Cancel after changing both leaves the caller's values.
  EXPECT_FALSE(dialog.RunModal() == IDOK);
  EXPECT_EQ(arrangement, 2);
  EXPECT_EQ(order, 1);
}

TEST(WindowLayoutDlg, AClickChoosesAPictureOverTheProgramsFrameAfterItsIdleTime) {
  IniFixture ini;
  TApplication app("kolvi");
  auto* frame = new TFrameWindow(nullptr, "Frame");
  app.SetMainWindow(frame);
  frame->Create();
  std::uint16_t arrangement = 0, order = 0;
  Dialog dialog(frame, &arrangement, &order);
  dialog.script = [&](Dialog& d) {
    // The program's idle time asks every tool button of its windows whether it is enabled; the
    // frame handles none of the dialog's pictures.
    app.IdleAction(0);
    ClickButton(d.GetArrangementStrip(), 4);
    EXPECT_EQ(d.GetArrangementStrip().GetSelected(), 4);
    ClickButton(d.GetPaneOrderStrip(), 2);
    EXPECT_EQ(d.GetPaneOrderStrip().GetSelected(), 2);
    PressButton(d.GetHandle(), IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_EQ(arrangement, 4);
  EXPECT_EQ(order, 2);
}

TEST(WindowLayoutDlg, TheDialogGrowsRoundTheStripsAndStaysCentred) {
  IniFixture ini;
  std::uint16_t arrangement = 0, order = 0;
  Dialog dialog(nullptr, &arrangement, &order);
  dialog.script = [&](Dialog& d) {
    const HWND h = d.GetHandle();
    auto inDialog = [&](HWND child) {
      RECT r;
      GetWindowRect(child, &r);
      POINT p{r.left, r.top};
      ScreenToClient(h, &p);
      return TRect(p.x, p.y, p.x + r.right - r.left, p.y + r.bottom - r.top);
    };
    const TRect place = inDialog(GetDlgItem(h, 102));
    const TRect strip = inDialog(d.GetArrangementStrip().HWindow);
    EXPECT_EQ(strip.left, place.left);
    EXPECT_EQ(strip.top, place.top);
    const TRect orders = inDialog(d.GetPaneOrderStrip().HWindow);
    const int growth = strip.Height() - place.Height();
    EXPECT_EQ(orders.top, inDialog(GetDlgItem(h, 104)).top + growth);
    EXPECT_GT(orders.top, strip.bottom);
    EXPECT_GT(inDialog(GetDlgItem(h, 103)).top, strip.bottom);
    // Six pictures do not fit the template's width: the dialog widens by the same on both sides
    // and the buttons stay centred under the strips.
    const TRect window = d.GetWindowRect();
    const TRect client = d.GetClientRect();
    EXPECT_GE(window.Width(), orders.Width() + 2 * place.left);
    const TRect ok = inDialog(GetDlgItem(h, IDOK));
    const TRect help = inDialog(GetDlgItem(h, 20));
    EXPECT_NEAR(ok.left, client.right - help.right, 2);
    EXPECT_GT(ok.top, orders.bottom);
    EXPECT_LT(help.bottom, client.bottom);
    PumpMessagesFor(20);
    // The pictures of both rows show: the windows' captions are drawn in navy.
    for (const LayoutButtons* row : {&d.GetArrangementStrip(), &d.GetPaneOrderStrip()}) {
      int w = 0, ht = 0;
      const std::vector<COLORREF> shown = GrabClientPixels(row->HWindow, &w, &ht);
      EXPECT_GT(std::count(shown.begin(), shown.end(), RGB(0, 0, 0x80)), 6 * 30);
    }
    SaveClientScreenshot(h, "window_layout_dialog");
    PressButton(h, IDCANCEL);
  };
  dialog.RunModal();
}

}  // namespace
