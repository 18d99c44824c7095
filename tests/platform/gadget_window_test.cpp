// Gadget windows in a decorated frame: the tool bar above and the status bar below the client,
// hints of menu items and of tool-bar buttons in the status bar, command enablers greying
// buttons at idle time, clicks sending commands, text gadgets and their layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <string>

#include "platform/framework/application.h"
#include "platform/framework/button_gadget.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/decorated_frame.h"
#include "platform/framework/gadget.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/text_gadget.h"
#include "platform/framework/tool_box.h"
#include "platform/win/image_resources.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/menu_resources.h"
#include "platform/win/window_record.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"

namespace {

// Test-only resource ids of this file.
constexpr UINT kMenu = 61301, kGreyed = 30401, kHandled = 30402, kUnhandled = 30403, kPlain = 30404, kGlyph = 61302;

// The part before the line break is the status bar hint, the part after it the tip; without a
// break the whole string is the hint.
KOLVI_STRING_TABLE(kGadgetTestStrings,
                   {kGreyed, "Copies selected text to clipboard\nCopy"},
                   {kHandled, "Opens a new window\nNew Window"},
                   {kPlain, "A hint without a tip"})

const char* const kGlyphXpm[] = {"4 4 2 1", "a c #000000", "b c #C0C0C0", "abab", "baba", "abab", "baba"};
// A checkerboard of black and light grey. Its top left pixel is black, which the pixel checks on
// the live and greyed buttons depend on.
KOLVI_IMAGE_TABLE(kGadgetTestImages, {ImageResourceKind::Bitmap, kGlyph, kGlyphXpm})

KOLVI_MENU_RESOURCE(kGadgetTestMenu, kMenu,
    {MF_POPUP | MF_END, 0, "&Edit"},
      {MF_STRING, kPlain, "&Plain"},
      {MF_END, kGreyed, "&Copy"})

class Frame : public TDecoratedFrame {
 public:
  Frame() : TDecoratedFrame(nullptr, "Frame", new TWindow(nullptr, "client"), true) {
    Attr.X = Attr.Y = 0;
    Attr.W = 400;
    Attr.H = 300;
    AssignMenu(kMenu);
  }
  int handled = 0;
  bool greyedEnabled = false;
  void CmHandled() { ++handled; }
  void CmGreyed() {}
  // Reads the flag each time the enabler runs, so a test changes the flag and then lets idle time
  // pass for the button to follow.
  void CeGreyed(TCommandEnabler& ce) { ce.Enable(greyedEnabled); }
  DECLARE_RESPONSE_TABLE(Frame);
};
// Covers the cases the enabling test tells apart: kHandled has a handler only, kGreyed a handler
// and an enabler, and kUnhandled is left out on purpose.
DEFINE_RESPONSE_TABLE(Frame, TDecoratedFrame,
                      Response::Command<&Frame::CmHandled>(kHandled),
                      Response::Command<&Frame::CmGreyed>(kGreyed),
                      Response::CommandEnable<&Frame::CeGreyed>(kGreyed))

struct BarsFixture {
  // Members are initialised in the order declared: the application exists before any window, and
  // the frame before the bars that take it as parent.
  TApplication app{"kolvi"};
  Frame* frame = new Frame;
  TControlBar* toolBar = new TControlBar(frame);
  TStatusBar* statusBar = new TStatusBar(frame);
  TButtonGadget* greyed = new TButtonGadget(kGlyph, kGreyed, TButtonGadget::Command, true);
  TButtonGadget* handled = new TButtonGadget(kGlyph, kHandled, TButtonGadget::Command, true);
  TButtonGadget* unhandled = new TButtonGadget(kGlyph, kUnhandled, TButtonGadget::Command, true);
  TTextGadget* tasks = new TTextGadget(0, TGadget::Recessed, TTextGadget::Left, 7, "Offline");
  // Bars are filled and placed in the frame before Create, so that one call brings up the whole
  // layout; Pump then handles the messages this leaves behind.
  BarsFixture() {
    toolBar->Insert(*greyed);
    toolBar->Insert(*new TSeparatorGadget(6));
    toolBar->Insert(*handled);
    toolBar->Insert(*unhandled);
    statusBar->Insert(*tasks);
    frame->Insert(*toolBar, TDecoratedFrame::Top);
    frame->Insert(*statusBar, TDecoratedFrame::Bottom);
    app.SetMainWindow(frame);
    frame->Create();
    frame->Show(SW_SHOW);
    Pump();
  }
  // Gives a window's place in the frame's client coordinates. Only the corner is converted, as the
  // size is the same in both systems.
  TRect Place(TWindow& w) const {
    TRect r = w.GetWindowRect();
    TPoint p(r.left, r.top);
    frame->ScreenToClient(p);
    return TRect(p, r.Size());
  }
  // Gadget bounds are in the bar's client coordinates, so the result can go straight into Mouse.
  static TPoint Centre(TGadget& g) {
    const TRect& b = g.GetBounds();
    return TPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }
  // Idle time comes only from the application's own loop.
  void RunLoopFor(UINT ms) {
    // The timer belongs to no window, so its callback gets the id to stop it with. It fires once
    // and ends the loop, which makes MessageLoop return.
    SetTimer(nullptr, 0, ms, [](HWND, UINT, UINT id, DWORD) {
      KillTimer(nullptr, id);
      EndMessageLoop(0);
    });
    app.MessageLoop();
  }
  // Sent rather than posted, so the bar has handled it by the time the call returns. The casts
  // keep the low 16 bits of negative positions: -30 travels as 0xFFE2 and reads as -30 again when
  // taken as signed.
  void Mouse(UINT message, TPoint p) { toolBar->SendMessage(message, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y))); }
};

TEST(DecoratedFrame, BarsSitAboveAndBelowTheClient) {
  BarsFixture f;
  TRect client = f.frame->GetClientRect();
  TRect top = f.Place(*f.toolBar), bottom = f.Place(*f.statusBar), middle = f.Place(*f.frame->GetClientWindow());
  EXPECT_EQ(top.top, 0);
  EXPECT_EQ(top.Width(), client.Width());
  TSize button;
  f.handled->GetDesiredSize(button);
  EXPECT_EQ(button, TSize(4 + 7, 4 + 7));  // the glyph and the button's edges
  // The tallest gadget sets the bar's height: 11 for the button plus the margin above and below.
  EXPECT_EQ(top.Height(), button.cy + 2 * TGadgetWindow::Margin);
  EXPECT_EQ(bottom.bottom, client.bottom);
  EXPECT_EQ(middle.top, top.bottom);
  EXPECT_EQ(middle.bottom, bottom.top);

  // Out of the layout, the tool bar hides and the client takes its room.
  f.frame->Remove(*f.toolBar);
  EXPECT_FALSE(f.toolBar->IsWindowVisible());
  EXPECT_EQ(f.Place(*f.frame->GetClientWindow()).top, 0);
  // Inserting into a live frame lays it out at once, so the client returns to the place measured
  // at the start.
  f.frame->Insert(*f.toolBar, TDecoratedFrame::Top);
  EXPECT_TRUE(f.toolBar->IsWindowVisible());
  EXPECT_EQ(f.Place(*f.frame->GetClientWindow()).top, top.bottom);

  // The message area takes what the fixed gadgets leave.
  const auto& gadgets = f.statusBar->GetGadgets();
  // One gadget is the bar's own message area at index 0, the other the inserted text at index 1.
  ASSERT_EQ(gadgets.size(), 2u);
  EXPECT_EQ(gadgets[0]->GetBounds().right, gadgets[1]->GetBounds().left);
  EXPECT_EQ(gadgets[1]->GetBounds().right, f.statusBar->GetClientRect().right - TGadgetWindow::Margin);
  EXPECT_STREQ(f.tasks->GetText(), "Offline");
}

TEST(DecoratedFrame, MenuItemUnderTheMouseShowsItsHint) {
  BarsFixture f;
  // Goes from the window handle through its record to the Qt widget that hosts it, since the menu
  // bar is a child of that widget.
  auto* widget = static_cast<QWidget*>(FindWindowRecord(f.frame->GetHandle())->host->Widget());
  QMenu* edit = widget->findChild<QMenuBar*>()->actions().at(0)->menu();
  ASSERT_TRUE(edit);
  // The menu is never really opened; its signals are raised by hand in the order Qt gives them,
  // aboutToShow before hovered.
  emit edit->aboutToShow();
  emit edit->actions().at(0)->hovered();
  EXPECT_STREQ(f.statusBar->GetText(), "A hint without a tip");
  emit edit->actions().at(1)->hovered();
  EXPECT_STREQ(f.statusBar->GetText(), "Copies selected text to clipboard");
  // Flags of 0xFFFF with a null menu handle are how Windows reports a closed menu, and the hint
  // must go with it.
  f.frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);  // the menu closed
  EXPECT_STREQ(f.statusBar->GetText(), "");
}

TEST(GadgetWindow, ButtonHintsGoToTheStatusBarByHintMode) {
  BarsFixture f;
  // Pressed hints: while the button is held.
  f.Mouse(WM_MOUSEMOVE, BarsFixture::Centre(*f.handled));
  // Hovering alone shows nothing, which also proves that pressed hints are the mode a bar starts
  // with.
  EXPECT_STREQ(f.statusBar->GetText(), "");
  f.Mouse(WM_LBUTTONDOWN, BarsFixture::Centre(*f.handled));
  EXPECT_STREQ(f.statusBar->GetText(), "Opens a new window");
  f.Mouse(WM_LBUTTONUP, BarsFixture::Centre(*f.handled));
  EXPECT_STREQ(f.statusBar->GetText(), "");

  // Enter hints: as soon as the mouse is over the button, cleared when it leaves the bar.
  f.toolBar->SetHintMode(TGadgetWindow::EnterHints);
  f.Mouse(WM_MOUSEMOVE, BarsFixture::Centre(*f.greyed));
  EXPECT_STREQ(f.statusBar->GetText(), "Copies selected text to clipboard");
  // With the mouse captured, the bar still receives moves outside its own area; without that it
  // could not notice the mouse leaving and clear the hint.
  EXPECT_EQ(GetCapture(), f.toolBar->GetHandle());
  f.Mouse(WM_MOUSEMOVE, BarsFixture::Centre(*f.handled));
  EXPECT_STREQ(f.statusBar->GetText(), "Opens a new window");
  // Lies outside the bar, so this move must both clear the hint and give up the capture.
  f.Mouse(WM_MOUSEMOVE, TPoint(-30, -30));
  EXPECT_STREQ(f.statusBar->GetText(), "");
  EXPECT_NE(GetCapture(), f.toolBar->GetHandle());
}

TEST(GadgetWindow, CommandEnablersGreyButtonsAtIdleAndClicksSendCommands) {
  BarsFixture f;
  // Enablers run at idle time, which Pump does not provide, so the application's loop has to run
  // before the states are checked.
  f.RunLoopFor(50);
  EXPECT_FALSE(f.greyed->GetEnabled());     // its enabler says no
  EXPECT_FALSE(f.unhandled->GetEnabled());  // nobody handles it
  EXPECT_TRUE(f.handled->GetEnabled());  // handled, no enabler
  // The greyed glyph shows its dark pixels in the shadow colour; the live one as it is.
  Pump();
  // Finds the glyph's top left pixel by taking one pixel of edge off each side and centring 4 x 4
  // in the rest. For an 11 x 11 button the inner side is 9, (9 - 4) / 2 gives 2, and the glyph
  // starts 3 pixels in.
  auto glyphOrigin = [](TGadget& g) {
    TRect inner(g.GetBounds().left + 1, g.GetBounds().top + 1, g.GetBounds().right - 1, g.GetBounds().bottom - 1);
    return TPoint(inner.left + (inner.Width() - 4) / 2, inner.top + (inner.Height() - 4) / 2);
  };
  TPoint live = glyphOrigin(*f.handled), grey = glyphOrigin(*f.greyed);
  EXPECT_EQ(ShownPixel(f.toolBar->GetHandle(), live.x, live.y), RGB(0, 0, 0));
  EXPECT_EQ(ShownPixel(f.toolBar->GetHandle(), grey.x, grey.y), GetSysColor(COLOR_BTNSHADOW));

  // A greyed button ignores the mouse; an enabled one sends its command when released over it.
  f.Mouse(WM_LBUTTONDOWN, BarsFixture::Centre(*f.greyed));
  EXPECT_FALSE(f.greyed->IsPressed());
  f.Mouse(WM_LBUTTONDOWN, BarsFixture::Centre(*f.handled));
  EXPECT_TRUE(f.handled->IsPressed());
  f.Mouse(WM_MOUSEMOVE, TPoint(-5, -5));
  EXPECT_FALSE(f.handled->IsPressed());  // dragged off: no command
  f.Mouse(WM_LBUTTONUP, TPoint(-5, -5));
  Pump();
  // Messages were pumped first, so a command still waiting in the queue would have been counted
  // here.
  EXPECT_EQ(f.frame->handled, 0);
  f.Mouse(WM_LBUTTONDOWN, BarsFixture::Centre(*f.handled));
  f.Mouse(WM_LBUTTONUP, BarsFixture::Centre(*f.handled));
  Pump();
  EXPECT_EQ(f.frame->handled, 1);

  // Setting the flag alone changes nothing on the button; the enabler has to be asked again.
  f.frame->greyedEnabled = true;
  f.frame->PostMessage(WM_NULL);  // a message starts idle processing again
  f.RunLoopFor(50);
  EXPECT_TRUE(f.greyed->GetEnabled());
}

TEST(GadgetWindow, ButtonTypesKeepTheirStates) {
  // Has no parent and is never created, so the states checked here do not depend on a real window.
  TControlBar bar;
  auto* a = new TButtonGadget(kGlyph, 1, TButtonGadget::Exclusive, true, TButtonGadget::Down);
  auto* b = new TButtonGadget(kGlyph, 2, TButtonGadget::Exclusive, true);
  auto* toggle = new TButtonGadget(kGlyph, 3, TButtonGadget::NonExclusive, true);
  for (TGadget* g : {static_cast<TGadget*>(a), static_cast<TGadget*>(b), static_cast<TGadget*>(toggle)}) bar.Insert(*g);
  // Applies a check state to the button directly, in place of the idle time pass that would
  // otherwise do it.
  TButtonGadgetEnabler check(nullptr, *b);
  check.SetCheck(TCommandEnabler::Checked);
  EXPECT_EQ(b->GetButtonState(), TButtonGadget::Down);
  check.SetCheck(TCommandEnabler::Indeterminate);
  EXPECT_EQ(b->GetButtonState(), TButtonGadget::Indeterminate);
  // Remove hands the gadget back to the caller, which is why the test deletes it; the two others
  // stay in the bar.
  EXPECT_EQ(bar.Remove(*toggle), toggle);
  EXPECT_EQ(bar.GetGadgets().size(), 2u);
  delete toggle;
}

TEST(GadgetWindow, ToolBoxArrangesAGrid) {
  TToolBox box(nullptr, 2);
  for (int id = 1; id <= 5; ++id) box.Insert(*new TButtonGadget(kGlyph, id, TButtonGadget::Command, true));
  TSize size;
  box.GetDesiredSize(size);
  // Five buttons in two columns need three rows, the last half full. At 11 pixels a side that
  // makes 22 by 33, plus a margin on every side.
  EXPECT_EQ(size, TSize(2 * 11 + 2 * TGadgetWindow::Margin, 3 * 11 + 2 * TGadgetWindow::Margin));
}

}  // namespace
