// Tool-bar tips: the delays on a test clock, placement at the screen's edges, and how the status
// bar splits a hint between the status line and the tip.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/framework/application.h"
#include "platform/framework/button_gadget.h"
#include "platform/framework/decorated_frame.h"
#include "platform/win/image_resources.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/resource_registry.h"
#include "platform/win/windows.h"
#include "tests/support/message_pump.h"
#include "tests/support/show_main_window.h"
#include "toolkit/tip_gadgets.h"
#include "toolkit/tool_tip.h"

namespace {

// Test-only resource ids of this file.
constexpr UINT kCopy = 30701, kNew = 30702, kPlain = 30703, kGlyph = 61701;

KOLVI_STRING_TABLE(kTipTestStrings,
                   {kCopy, "Copies selected text to clipboard\nCopy"},
                   {kNew, "Opens a new window\nNew Window"},
                   {kPlain, "A hint without a tip"})

const char* const kGlyphXpm[] = {"4 4 2 1", "a c #000000", "b c #C0C0C0", "abab", "baba", "abab", "baba"};
KOLVI_IMAGE_TABLE(kTipTestImages, {ImageResourceKind::Bitmap, kGlyph, kGlyphXpm})

// Timers that run only when the test moves the clock on; they repeat like window timers.
class TestClock : public TipTimer {
 public:
  struct Running {
    HWND hwnd;
    UINT period;
    UINT elapsed;
  };
  UINT Start(HWND hwnd, UINT id, UINT elapseMs) override {
    timers[id] = Running{hwnd, elapseMs, 0};
    return id;
  }
  void Stop(HWND, UINT id) override { timers.erase(id); }
  void Advance(UINT ms) {
    for (UINT step = 0; step < ms; ++step) {
      auto it = timers.find(TToolTip::kTimerId);
      if (it == timers.end()) return;
      if (++it->second.elapsed >= it->second.period) {
        it->second.elapsed = 0;
        ::SendMessage(it->second.hwnd, WM_TIMER, TToolTip::kTimerId, 0);
      }
    }
  }
  // The period of the tip's timer, 0 when none runs.
  UINT Period() const {
    auto it = timers.find(TToolTip::kTimerId);
    return it == timers.end() ? 0 : it->second.period;
  }
  std::map<UINT, Running> timers;
};

struct TipFixture {
  TestClock clock;
  TApplication app{"kolvi"};
  TDecoratedFrame* frame = new TDecoratedFrame(nullptr, "Frame", new TWindow(nullptr, "client"), true);
  TTipControlBar* toolBar = new TTipControlBar(frame, TGadgetWindow::Horizontal, nullptr, nullptr, clock);
  TTipStatusBar* statusBar = new TTipStatusBar(*toolBar, frame);
  TButtonGadget* copy = new TButtonGadget(kGlyph, kCopy, TButtonGadget::Command, true);
  TButtonGadget* open = new TButtonGadget(kGlyph, kNew, TButtonGadget::Command, true);
  TButtonGadget* plain = new TButtonGadget(kGlyph, kPlain, TButtonGadget::Command, true);
  TToolTip& tip = toolBar->GetToolTip();

  TipFixture() {
    toolBar->Insert(*copy);
    toolBar->Insert(*open);
    toolBar->Insert(*plain);
    frame->Insert(*toolBar, TDecoratedFrame::Top);
    frame->Insert(*statusBar, TDecoratedFrame::Bottom);
    ShowMainWindow(app, frame, 400, 300);
    ::SetActiveWindow(frame->HWindow);
    PumpMessagesFor(20);
  }
  void Move(TGadget& gadget) {
    const TRect& b = gadget.GetBounds();
    Mouse(WM_MOUSEMOVE, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }
  void Mouse(UINT message, int x, int y) {
    toolBar->SendMessage(message, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  std::string TipText() const {
    char text[100] = "";
    tip.GetWindowText(text, sizeof text);
    return text;
  }
};

TEST(ToolTip, WaitsThenShowsForFiveSecondsOnce) {
  TipFixture f;
  ASSERT_EQ(::GetActiveWindow(), f.frame->HWindow);
  f.statusBar->SetText("Ready");
  f.Move(*f.copy);
  EXPECT_EQ(f.TipText(), "Copy");
  EXPECT_STREQ(f.statusBar->GetText(), "Ready");  // pointing at a button leaves the status line
  EXPECT_EQ(f.clock.Period(), 750u);
  f.clock.Advance(749);
  EXPECT_FALSE(f.tip.IsShown());
  f.clock.Advance(1);
  EXPECT_TRUE(f.tip.IsShown());
  EXPECT_TRUE(f.tip.IsWindowVisible());
  EXPECT_EQ(::GetActiveWindow(), f.frame->HWindow);  // the tip never takes the activation
  EXPECT_EQ(f.clock.Period(), 5000u);
  TRect shown = f.tip.GetWindowRect();
  EXPECT_EQ(shown.Size(), f.tip.GetTipSize());
  EXPECT_EQ(ShownPixel(f.tip.HWindow, 0, 0), RGB(255, 255, 0));

  // Holding still: hidden after five seconds, and it does not come back.
  f.clock.Advance(5000);
  EXPECT_FALSE(f.tip.IsShown());
  EXPECT_FALSE(f.tip.IsWindowVisible());
  EXPECT_FALSE(f.tip.WasRecentlyAsked());
  EXPECT_EQ(f.clock.Period(), 0u);
  f.Move(*f.copy);
  EXPECT_EQ(f.clock.Period(), 0u);

  // The next button waits the full delay again after a reset.
  f.Move(*f.open);
  EXPECT_EQ(f.clock.Period(), 750u);
}

TEST(ToolTip, NextButtonComesQuicklyAndPressOrLeavingResets) {
  TipFixture f;
  f.Move(*f.copy);
  f.clock.Advance(750);
  ASSERT_TRUE(f.tip.IsShown());
  f.Move(*f.open);
  EXPECT_FALSE(f.tip.IsShown());
  EXPECT_EQ(f.TipText(), "New Window");
  EXPECT_EQ(f.clock.Period(), 200u);
  f.clock.Advance(200);
  EXPECT_TRUE(f.tip.IsShown());

  // A press hides the tip and forgets that one was asked for.
  const TRect& b = f.open->GetBounds();
  f.Mouse(WM_LBUTTONDOWN, b.left + 2, b.top + 2);
  EXPECT_FALSE(f.tip.IsShown());
  EXPECT_FALSE(f.tip.WasRecentlyAsked());
  f.Mouse(WM_LBUTTONUP, b.left + 2, b.top + 2);

  f.Move(*f.copy);
  EXPECT_EQ(f.clock.Period(), 750u);
  f.Mouse(WM_MOUSEMOVE, -1, -1);
  EXPECT_EQ(f.clock.Period(), 0u);
  EXPECT_FALSE(f.tip.WasRecentlyAsked());
}

TEST(ToolTip, NoTipWhileTheMainWindowIsInactive) {
  TipFixture f;
  TWindow other(nullptr, "other");
  other.Attr.Style = WS_POPUP;
  other.Create();
  other.Show(SW_SHOW);
  ::SetActiveWindow(other.HWindow);
  f.Move(*f.copy);
  EXPECT_EQ(f.TipText(), "Copy");
  EXPECT_EQ(f.clock.Period(), 0u);
  f.tip.StartTimer(10);
  f.clock.Advance(10);
  EXPECT_FALSE(f.tip.IsShown());
}

TEST(TipStatusBar, SplitsHintsAtTheNewline) {
  TipFixture f;
  // Reached from a menu (the mouse is not over the tool bar): the status line shows the hint.
  f.statusBar->SetHintText("Copies selected text to clipboard\nCopy");
  EXPECT_STREQ(f.statusBar->GetText(), "Copies selected text to clipboard");
  EXPECT_EQ(f.clock.Period(), 0u);
  f.statusBar->SetHintText("A hint without a tip");
  EXPECT_STREQ(f.statusBar->GetText(), "A hint without a tip");

  // A long hint keeps its tip part.
  std::string longHint(300, 'h');
  f.statusBar->SetHintText((longHint + "\nTip").c_str());
  EXPECT_EQ(std::string(f.statusBar->GetText()), longHint);

  // A button whose hint has no tip part shows neither.
  f.statusBar->SetText("Ready");
  f.Move(*f.plain);
  EXPECT_STREQ(f.statusBar->GetText(), "Ready");
  EXPECT_EQ(f.TipText(), "");
  EXPECT_EQ(f.clock.Period(), 0u);

  f.statusBar->SetHintText(nullptr);
  EXPECT_STREQ(f.statusBar->GetText(), "");
}

TEST(ToolTip, PlacementStaysOnTheScreen) {
  const TSize size(40, 16), screen(800, 600);
  struct Case {
    TPoint cursor;
    TRect expected;
  } cases[] = {
      {{100, 100}, {98, 122, 138, 138}},   // 2 left of and 22 below the cursor
      {{1, 100}, {2, 122, 42, 138}},       // the left edge would be negative
      {{790, 100}, {758, 122, 798, 138}},  // right edge 2 pixels inside the screen
      {{100, 590}, {98, 570, 138, 586}},   // moved up by 42 at the bottom
      {{799, 599}, {758, 579, 798, 595}},  // the corner
  };
  for (const Case& c : cases) {
    TRect r = TToolTip::Placement(size, c.cursor, screen);
    EXPECT_EQ(r.left, c.expected.left) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(r.top, c.expected.top) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(r.right, c.expected.right) << c.cursor.x << "," << c.cursor.y;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.cursor.x << "," << c.cursor.y;
  }
}

TEST(ToolTip, ShownAtTheCursorNearTheScreenCorner) {
  TipFixture f;
  int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
  f.Move(*f.copy);
  ::SetCursorPos(w - 1, h - 1);
  f.clock.Advance(750);
  ASSERT_TRUE(f.tip.IsShown());
  TRect r = f.tip.GetWindowRect();
  EXPECT_EQ(r.right, w - 2);
  EXPECT_EQ(r.top, h - 1 + 22 - 42);
}

TEST(ToolTip, EmptyTextStartsNoTimerAndClassIsYellow) {
  TipFixture f;
  f.tip.SetTip("");
  EXPECT_EQ(f.clock.Period(), 0u);
  EXPECT_FALSE(f.tip.WasRecentlyAsked());
  EXPECT_STREQ(f.tip.GetClassName(), "TamsiKolvi:Tooltip");
  EXPECT_EQ(f.tip.GetParent(), nullptr);
}

}  // namespace
