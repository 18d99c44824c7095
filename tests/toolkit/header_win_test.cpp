// The column header: boundary arithmetic in tenths, minimum widths, sizing by dragging with the
// hot zones (a zero-width column's included), clicks, an inactive header, the corner mark and
// the track line of the panes' handler.
#include <gtest/gtest.h>

#include "platform/win/input_test_hook.h"
#include "tests/support/message_pump.h"
#include "toolkit/browse_header_msg_handler.h"
#include "toolkit/header_win.h"

namespace {

// Logs the header's notifications by kind. The sizing positions are client pixels, which is why
// the tests compare them with GetBoundaryPixel() and not with the stored tenths.
struct Recorder : HeaderMsgHandler {
  std::vector<int> clicks, begins, moves, ends;
  int resized = 0;
  void ColumnClicked(int column) override { clicks.push_back(column); }
  void BeginSizing(int x) override { begins.push_back(x); }
  void Sizing(int x) override { moves.push_back(x); }
  void EndSizing(int x) override { ends.push_back(x); }
  void ColumnsResized() override { ++resized; }
};

class Pane : public TWindow {
 public:
  Pane() : TWindow(nullptr, "Pane") {
    Attr.Style = WS_POPUP | WS_VISIBLE;
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 420;
    Attr.H = 200;
  }
  int focusCount = 0;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_SETFOCUS) ++focusCount;
    return TWindow::WindowProc(msg, wParam, lParam);
  }
};

struct HeaderFixture {
  explicit HeaderFixture(int columns = 4, bool clickable = true) {
    // The header gets no Create() of its own: it has the pane as parent and is usable once
    // pane->Create() has run. Its scale and height can therefore be read only after that.
    header = new HeaderWin(pane, 77, &handler, columns, clickable, true);
    pane->Create();
    PumpMessagesFor(20);
    header->MoveWindow(0, 0, 400, header->GetClientRect().Height(), true);
    scale = header->Columns().scale;
    height = header->GetClientRect().Height();
    header->SetActive(true);
    PumpMessagesFor(0);
  }
  // The destructor body runs before the members are destroyed, so the handler the header points to
  // is still alive while the pane is taken down.
  ~HeaderFixture() { delete pane; }
  // Tenths for a pixel position.
  std::int16_t Tenths(int pixels) const { return static_cast<std::int16_t>(pixels * 10 / scale); }
  // The wParam of a mouse message tells which buttons are down, so a release carries none. A
  // WM_MOUSEMOVE sent through here counts as a move with the button held.
  void Send(UINT msg, int x) { header->SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, 3)); }
  void Drag(int from, int to) {
    // The hover move is sent directly, with no button down, so that the pointer is over the
    // boundary before the press, as with a real mouse.
    header->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(from, 3));
    Send(WM_LBUTTONDOWN, from);
    Send(WM_MOUSEMOVE, to);
    Send(WM_LBUTTONUP, to);
  }
  int Pixel(int i) const { return header->Columns().GetBoundaryPixel(i); }

  Recorder handler;
  Pane* pane = new Pane;
  HeaderWin* header = nullptr;
  int scale = 1;
  int height = 0;
};

TEST(HeaderWin, SetUpMeasuresItsFontAndKeepsTheCompanion) {
  HeaderFixture f;
  TEXTMETRIC tm{};
  LOGFONT lf;
  GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  TFont font(lf);
  tm = font.GetTextMetrics();
  EXPECT_EQ(f.scale, tm.tmAveCharWidth);
  // The height is the larger of a caption button's height and the font height plus a ninth, in
  // integers: a 16 pixel font asks for 160 / 9 = 17.
  EXPECT_EQ(f.height, std::max<int>(GetSystemMetrics(SM_CYSIZE), tm.tmHeight * 10 / 9));
  EXPECT_EQ(f.header->GetCompanion(), 77u);
  char name[64];
  GetClassName(f.header->GetHandle(), name, sizeof name);
  EXPECT_STREQ(name, "TamsiKolvi:HeaderWin");
}

TEST(HeaderWin, BoundariesInTenthsAndTheirPixels) {
  HeaderWinX fresh(3);
  // Even before positions are set, the boundaries rise by one tenth, the same least distance that
  // turns 90 into 101 below.
  EXPECT_EQ(fresh.cols[1].start, 0);
  EXPECT_EQ(fresh.cols[2].start, 1);
  HeaderFixture f;
  const std::int16_t starts[3] = {100, 90, 300};  // the second is raised to follow the first
  f.header->SetColumnPositions(starts);
  std::int16_t stored[3], pixels[3];
  f.header->GetColumnPositions(stored);
  EXPECT_EQ(std::vector<std::int16_t>(stored, stored + 3), (std::vector<std::int16_t>{100, 101, 300}));
  f.header->GetColumnPixels(pixels);
  EXPECT_EQ(pixels[0], 100 * f.scale / 10);
  EXPECT_EQ(pixels[2], 300 * f.scale / 10);
  // Four columns have three boundaries that can be set. The outer edges 0 and 4 answer with fixed
  // values instead, -1 and the greatest 16-bit number.
  EXPECT_EQ(f.Pixel(0), -1);
  EXPECT_EQ(f.Pixel(4), 32767);
}

TEST(HeaderWin, MinimumWidthsRaiseTheBoundariesThatFollow) {
  HeaderFixture f;
  const std::int16_t starts[3] = {10, 20, 30};
  f.header->SetColumnPositions(starts);
  // The minimum is given in pixels but the boundaries are kept in tenths of the scale. Boundary 2
  // rises from 20 to 10 + 50 = 60, and boundary 3, overtaken at 30, to 61.
  f.header->SetMinColumnWidth(1, 5 * f.scale);  // 50 tenths
  std::int16_t stored[3];
  f.header->GetColumnPositions(stored);
  EXPECT_EQ(std::vector<std::int16_t>(stored, stored + 3), (std::vector<std::int16_t>{10, 60, 61}));
}

TEST(HeaderWin, DraggingABoundaryKeepsTheLaterWidthsAndStopsAtTheLimits) {
  HeaderFixture f;
  const std::int16_t starts[3] = {f.Tenths(80), f.Tenths(160), f.Tenths(240)};
  f.header->SetColumnPositions(starts);
  const int p2 = f.Pixel(2), p3 = f.Pixel(3);
  std::int16_t before[3];
  f.header->GetColumnPositions(before);
  f.Drag(p2, p2 + 30);
  EXPECT_EQ(f.handler.begins, std::vector<int>{p2});
  EXPECT_EQ(f.handler.ends, std::vector<int>{p2 + 30});
  EXPECT_EQ(f.handler.resized, 1);
  std::int16_t after[3];
  f.header->GetColumnPositions(after);
  // The shift is worked out from the drop pixel, in tenths. With a scale of 7, pixel 160 is stored
  // as 228 and shown at 159; dropped at 189 it becomes 1890 / 7 = 270, a shift of 42.
  const int moved = (p2 + 30) * 10 / f.scale - before[1];
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1] + moved);
  EXPECT_EQ(after[2], before[2] + moved);  // boundary 3 keeps its distance from 2
  // The two boundaries are rounded to pixels separately, so their distance may differ by one
  // although the tenths agree.
  EXPECT_NEAR(f.Pixel(3) - f.Pixel(2), p3 - p2, 1);
  EXPECT_TRUE(f.handler.clicks.empty());

  // Left stops at the left column's minimum width, right 1 pixel before the right edge.
  f.header->SetMinColumnWidth(0, 20);
  const int p1 = f.Pixel(1);
  f.Drag(p1, 0);
  // Boundary 0 counts as pixel -1, so the minimum of 20 stops the drag at 19 although the pointer
  // went on to 0.
  EXPECT_EQ(f.handler.ends.back(), -1 + 20);
  f.Drag(f.Pixel(3), 1000);
  EXPECT_EQ(f.handler.ends.back(), 399);
  // A drag that was stopped at a limit must give up the mouse capture too, or later mouse input
  // would still go to the header.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(HeaderWin, AZeroWidthColumnSharesItsZoneAndTheDropSideChoosesTheBoundary) {
  HeaderFixture f;
  const std::int16_t starts[3] = {f.Tenths(100), f.Tenths(100), f.Tenths(300)};
  f.header->SetColumnPositions(starts);  // stored as 100 px and one tenth more
  const int shared = f.Pixel(2);
  // Whether one tenth shows depends on the scale: at 8, the tenths 125 and 126 both fall on pixel
  // 100; at 12, 83 and 84 fall on 99 and 100.
  ASSERT_LE(shared - f.Pixel(1), 1);
  f.Drag(shared, shared + 40);  // right of the split: the last boundary, 2, moves
  EXPECT_EQ(f.Pixel(1), starts[0] * f.scale / 10);
  EXPECT_GT(f.Pixel(2), shared + 30);
  const int p1 = f.Pixel(1);
  // The first drag pulled the two boundaries apart, so they are put back together before the other
  // side is tried.
  f.header->SetColumnPositions(starts);
  f.Drag(p1, p1 - 40);  // left of the split: the first boundary, 1, moves
  EXPECT_LT(f.Pixel(1), p1 - 30);
}

TEST(HeaderWin, AClickIsAReleaseInsideThePressedColumn) {
  HeaderFixture f;
  const std::int16_t starts[3] = {f.Tenths(80), f.Tenths(160), f.Tenths(240)};
  f.header->SetColumnPositions(starts);
  f.Send(WM_MOUSEMOVE, 120);
  f.Send(WM_LBUTTONDOWN, 120);
  f.Send(WM_LBUTTONUP, 125);
  f.Send(WM_LBUTTONDOWN, 200);
  f.Send(WM_MOUSEMOVE, 300);  // out of the button: raised again
  f.Send(WM_LBUTTONUP, 300);
  f.Send(WM_LBUTTONDOWN, 20);
  f.Send(WM_MOUSEMOVE, 300);
  f.Send(WM_MOUSEMOVE, 30);  // back in
  f.Send(WM_LBUTTONUP, 30);
  // The press at 120 was released at 125, still in column 1. The one at 200 left column 2 and
  // reports nothing, while the one at 20 came back to column 0 in time.
  EXPECT_EQ(f.handler.clicks, (std::vector<int>{1, 0}));
  EXPECT_EQ(GetCapture(), nullptr);

  HeaderFixture fixed(4, false);
  fixed.Send(WM_LBUTTONDOWN, 120);
  fixed.Send(WM_LBUTTONUP, 120);
  EXPECT_TRUE(fixed.handler.clicks.empty());
}

TEST(HeaderWin, AnInactiveHeaderOnlyPassesTheFocusToItsPane) {
  HeaderFixture f;
  EXPECT_FALSE(f.header->SetActive(true));
  // The result tells whether the state changed. The fixture has already made the header active, so
  // a second true changes nothing and gives false.
  EXPECT_TRUE(f.header->SetActive(false));
  ::SetFocus(nullptr);
  // The focus was taken away just before, because a window that already has it gets no further
  // WM_SETFOCUS and the count could not rise.
  const int focusBefore = f.pane->focusCount;
  f.Drag(f.Pixel(1), f.Pixel(1) + 30);
  f.Send(WM_LBUTTONDOWN, 5);
  f.Send(WM_LBUTTONUP, 5);
  EXPECT_GT(f.pane->focusCount, focusBefore);
  EXPECT_TRUE(f.handler.clicks.empty());
  EXPECT_TRUE(f.handler.begins.empty());
}

TEST(HeaderWin, TheCornerMarkShowsWhetherThePaneIsActive) {
  HeaderFixture f;
  EXPECT_EQ(ShownPixel(f.header->GetHandle(), 2, 2), GetSysColor(COLOR_ACTIVECAPTION));
  f.header->SetActive(false);
  EXPECT_EQ(ShownPixel(f.header->GetHandle(), 2, 2), GetSysColor(COLOR_INACTIVECAPTION));
  f.header->ShowActiveMark(false);
  EXPECT_NE(ShownPixel(f.header->GetHandle(), 2, 2), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST(HeaderWin, AColourSchemeChangeRecoloursTheButtons) {
  HeaderFixture f;
  const COLORREF oldFace = GetSysColor(COLOR_BTNFACE);
  const int index = COLOR_BTNFACE;
  const COLORREF newFace = RGB(10, 200, 30);
  SetSysColors(1, &index, &newFace);
  // Windows sends this message to top-level windows only, so the header, a child of the pane, is
  // told directly.
  f.header->SendMessage(WM_SYSCOLORCHANGE, 0, 0);
  PumpMessagesFor(0);
  const COLORREF shown = ShownPixel(f.header->GetHandle(), 200, f.height - 2);
  // The colour belongs to the whole desktop, so the old one is put back before the result is
  // checked.
  SetSysColors(1, &index, &oldFace);
  EXPECT_EQ(shown, newFace);
}

struct PaneHandler : BrowseHeaderMsgHandler {
  using BrowseHeaderMsgHandler::BrowseHeaderMsgHandler;
  void ColumnClicked(int) override {}
};

TEST(BrowseHeaderMsgHandler, TheTrackLineInvertsEveryOtherRowAndLeavesNothingBehind) {
  Pane* pane = new Pane;
  pane->Create();
  PumpMessagesFor(0);
  PaneHandler handler(pane);
  const HWND hwnd = pane->GetHandle();
  const COLORREF plain = ShownPixel(hwnd, 50, 10);
  handler.BeginSizing(50);
  int changed = 0;
  // Eight rows of a pattern that alternates hold four inverted ones whichever row it starts on.
  for (int y = 10; y < 18; ++y) changed += ShownPixel(hwnd, 50, y) != plain;
  EXPECT_EQ(changed, 4);
  handler.Sizing(60);
  // One of the rows 10 and 11 was inverted, so looking at both shows that the line at 50 has gone.
  EXPECT_EQ(ShownPixel(hwnd, 50, 10), plain);
  EXPECT_EQ(ShownPixel(hwnd, 50, 11), plain);
  handler.EndSizing(70);
  // The line last stood at 60; the 70 given to EndSizing() is only the drop position, so leftovers
  // would show here.
  for (int y = 10; y < 18; ++y) EXPECT_EQ(ShownPixel(hwnd, 60, y), plain);
  delete pane;
}

}  // namespace
