// The frame of an MDI child, used as a person does with the mouse and keys: dragged by its
// caption and its border, its caption buttons and system menu, a double click on the caption,
// a maximized child's buttons in the frame's menu bar, Ctrl+F4 and Ctrl+F6.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/input_test_hook.h"
#include "platform/win/menu_test_hook.h"
#include "platform/win/non_client_frame.h"
#include "platform/win/windows.h"
#include "tests/platform/mdi_fixture.h"
#include "tests/support/screenshot.h"

namespace {

struct FrameFixture : MdiFixture {
  FrameFixture() { ResetPopupMenus(); }
  ~FrameFixture() { ResetPopupMenus(); }

  // A point of the child's window (window coordinates) in the MDI client's coordinates, where
  // the mouse goes to reach the child's frame.
  POINT InClient(TWindow& child, int x, int y) const {
    TRect r = PlaceInClient(child);
    return POINT{r.left + x, r.top + y};
  }
  POINT Centre(TWindow& child, const RECT& part) const {
    return InClient(child, (part.left + part.right) / 2, (part.top + part.bottom) / 2);
  }
  void Drag(POINT from, int dx, int dy) {
    HWND c = client->GetHandle();
    SimulateMouse(c, WM_MOUSEMOVE, from.x, from.y);
    SimulateMouse(c, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    SimulateMouse(c, WM_MOUSEMOVE, from.x + dx / 2, from.y + dy / 2, MK_LBUTTON);
    SimulateMouse(c, WM_MOUSEMOVE, from.x + dx, from.y + dy, MK_LBUTTON);
    SimulateMouse(c, WM_LBUTTONUP, from.x + dx, from.y + dy);
    Pump();
  }
  void Click(POINT p) {
    SimulateClick(client->GetHandle(), p.x, p.y);
    Pump();
  }
  void DoubleClick(POINT p) {
    HWND c = client->GetHandle();
    SimulateClick(c, p.x, p.y);
    SimulateMouse(c, WM_LBUTTONDBLCLK, p.x, p.y, MK_LBUTTON);
    SimulateMouse(c, WM_LBUTTONUP, p.x, p.y);
    Pump();
  }
  int Hit(TWindow& child, POINT inClient) {
    POINT screen = inClient;
    ClientToScreen(client->GetHandle(), &screen);
    return static_cast<int>(child.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
  }
};

TEST(MdiChildFrame, DraggedByItsCaptionAndSizedByItsBorder) {
  FrameFixture f;
  LoggingChild* a = f.Open("A");
  a->MoveWindow(TRect(10, 10, 310, 210), true);
  Pump();
  CaptionLayout caption = LayOutCaption(a->GetHandle());
  ASSERT_TRUE(caption.present);
  POINT onCaption = f.InClient(*a, 60, (caption.caption.top + caption.caption.bottom) / 2);
  EXPECT_EQ(f.Hit(*a, onCaption), HTCAPTION);
  f.Drag(onCaption, 30, 20);
  EXPECT_EQ(f.PlaceInClient(*a), TRect(40, 30, 340, 230));

  struct Case {
    const char* what;
    int x, y, dx, dy, hit;
    TRect after;
  } cases[] = {
      {"bottom-right corner", 298, 198, 25, 15, HTBOTTOMRIGHT, TRect(40, 30, 365, 245)},
      {"left edge", 1, 100, -10, 40, HTLEFT, TRect(30, 30, 365, 245)},
      {"top edge", 150, 1, 5, -12, HTTOP, TRect(30, 18, 365, 245)},
      // An edge stops at the smallest size the window takes.
      {"right edge", 333, 100, -400, 0, HTRIGHT, TRect(30, 18, 30 + GetSystemMetrics(SM_CXMINTRACK), 245)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    POINT p = f.InClient(*a, c.x, c.y);
    EXPECT_EQ(f.Hit(*a, p), c.hit);
    f.Drag(p, c.dx, c.dy);
    EXPECT_EQ(f.PlaceInClient(*a), c.after);
  }
  SaveClientScreenshot(f.frame->GetHandle(), "mdi_child_dragged_and_sized");
}

TEST(MdiChildFrame, CaptionButtonsAndDoubleClicks) {
  FrameFixture f;
  LoggingChild* a = f.Open("A");
  f.Open("B");
  f.client->ActivateChild(a);
  Pump();
  HWND frameHwnd = f.frame->GetHandle();
  CaptionLayout caption = LayOutCaption(a->GetHandle());
  EXPECT_EQ(f.Hit(*a, f.Centre(*a, caption.minimize)), HTMINBUTTON);
  EXPECT_EQ(f.Hit(*a, f.Centre(*a, caption.close)), HTCLOSE);
  EXPECT_FALSE(PressMenuBarButton(frameHwnd, "Restore"));

  // Maximize: the child's buttons move to the menu bar, its caption into the frame's title, and
  // the bar's Restore brings it back.
  EXPECT_EQ(ShownTitle(frameHwnd), "Frame");
  f.Click(f.Centre(*a, caption.maximize));
  EXPECT_TRUE(IsZoomed(a->GetHandle()));
  EXPECT_EQ(ShownTitle(frameHwnd), "Frame - [A]");
  a->SetCaption("A2");
  EXPECT_EQ(ShownTitle(frameHwnd), "Frame - [A2]");
  SaveClientScreenshot(frameHwnd, "mdi_child_maximized");
  EXPECT_TRUE(PressMenuBarButton(frameHwnd, "Restore"));
  Pump();
  EXPECT_FALSE(IsZoomed(a->GetHandle()));
  EXPECT_FALSE(PressMenuBarButton(frameHwnd, "Restore"));
  EXPECT_EQ(ShownTitle(frameHwnd), "Frame");

  // A press that leaves the button before the release does nothing.
  POINT minimize = f.Centre(*a, caption.minimize);
  SimulateMouse(f.client->GetHandle(), WM_LBUTTONDOWN, minimize.x, minimize.y, MK_LBUTTON);
  EXPECT_EQ(PressedCaptionButton(a->GetHandle()), HTMINBUTTON);
  SimulateMouse(f.client->GetHandle(), WM_MOUSEMOVE, minimize.x - 40, minimize.y, MK_LBUTTON);
  EXPECT_EQ(PressedCaptionButton(a->GetHandle()), HTNOWHERE);
  SimulateMouse(f.client->GetHandle(), WM_LBUTTONUP, minimize.x - 40, minimize.y);
  Pump();
  EXPECT_FALSE(IsIconic(a->GetHandle()));

  f.Click(minimize);
  EXPECT_TRUE(IsIconic(a->GetHandle()));
  // Minimized, the child's first button restores it.
  f.Click(f.Centre(*a, LayOutCaption(a->GetHandle()).minimize));
  EXPECT_FALSE(IsIconic(a->GetHandle()));

  // A double click on the caption maximizes and restores.
  POINT onCaption = f.InClient(*a, 60, 10);
  f.DoubleClick(onCaption);
  EXPECT_TRUE(IsZoomed(a->GetHandle()));
  EXPECT_TRUE(PressMenuBarButton(frameHwnd, "Restore"));
  Pump();
  f.DoubleClick(onCaption);
  EXPECT_TRUE(IsZoomed(a->GetHandle()));
  EXPECT_TRUE(PressMenuBarButton(frameHwnd, "Restore"));
  Pump();

  // Close asks the child; one that refuses stays.
  a->mayClose = false;
  f.Click(f.Centre(*a, caption.close));
  EXPECT_EQ(f.client->GetMDIChildren().size(), 2u);
  a->mayClose = true;
  f.Click(f.Centre(*a, caption.close));
  EXPECT_EQ(f.client->GetMDIChildren().size(), 1u);
}

TEST(MdiChildFrame, SystemMenuCommandsAndKeyboardMoveAndSize) {
  FrameFixture f;
  LoggingChild* a = f.Open("A");
  LoggingChild* b = f.Open("B");
  b->MoveWindow(TRect(20, 20, 320, 220), true);
  Pump();
  HWND hb = b->GetHandle();
  CaptionLayout caption = LayOutCaption(hb);
  POINT box = f.Centre(*b, caption.systemMenu);
  EXPECT_EQ(f.Hit(*b, box), HTSYSMENU);

  // The menu shows the items the child's state allows.
  QueuePopupMenuChoice(SC_MAXIMIZE);
  f.Click(box);
  ASSERT_FALSE(TrackedPopupMenus().empty());
  HMENU menu = TrackedPopupMenus().back();
  EXPECT_EQ(menu, GetSystemMenu(hb, FALSE));
  EXPECT_TRUE(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_NE(GetMenuState(menu, SC_NEXTWINDOW, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_TRUE(IsZoomed(hb));

  // Maximized, the system menu opens from the menu bar.
  QueuePopupMenuChoice(SC_RESTORE);
  EXPECT_TRUE(PressMenuBarButton(f.frame->GetHandle(), "SystemMenu"));
  Pump();
  EXPECT_FALSE(IsZoomed(hb));
  EXPECT_EQ(f.PlaceInClient(*b), TRect(20, 20, 320, 220));

  // Move and Size by keys: arrows, then Return keeps it, Escape puts it back.
  QueuePopupMenuChoice(SC_MOVE);
  f.Click(box);
  SimulateKeyStroke(VK_RIGHT);
  SimulateKeyStroke(VK_RIGHT);
  SimulateKeyStroke(VK_DOWN);
  SimulateKeyStroke(VK_RETURN);
  Pump();
  EXPECT_EQ(f.PlaceInClient(*b), TRect(36, 28, 336, 228));
  box = f.Centre(*b, caption.systemMenu);
  QueuePopupMenuChoice(SC_SIZE);
  f.Click(box);
  SimulateKeyStroke(VK_RIGHT);
  SimulateKeyStroke(VK_RIGHT);
  EXPECT_EQ(f.PlaceInClient(*b), TRect(36, 28, 352, 228));
  SimulateKeyStroke(VK_ESCAPE);
  Pump();
  EXPECT_EQ(f.PlaceInClient(*b), TRect(36, 28, 336, 228));

  // Next moves to the other child, now on top; a double click on its box closes it.
  QueuePopupMenuChoice(SC_NEXTWINDOW);
  f.Click(box);
  EXPECT_EQ(f.client->GetActiveMDIChild(), a);
  f.DoubleClick(f.Centre(*a, LayOutCaption(a->GetHandle()).systemMenu));
  EXPECT_EQ(f.client->GetMDIChildren().size(), 1u);
}

TEST(MdiChildFrame, AChildMovedAndClosedOverAnotherLeavesItsPixelsAsBefore) {
  FrameFixture f;
  LoggingChild* a = f.Open("A");
  a->MoveWindow(TRect(0, 0, 400, 300), true);
  LoggingChild* c = f.Open("C");
  c->MoveWindow(TRect(420, 300, 600, 440), true);
  Pump();
  HWND mdi = f.client->GetHandle();
  int width = 0, height = 0;
  const std::vector<COLORREF> before = GrabClientPixels(mdi, &width, &height);
  // A third child over the first, dragged, maximized and restored, then closed: the one
  // active before it is active again, and the first is not brought up to repaint itself.
  LoggingChild* b = f.Open("B");
  b->MoveWindow(TRect(60, 40, 300, 240), true);
  Pump();
  f.Drag(f.InClient(*b, 100, 10), 30, 20);
  SaveClientScreenshot(f.frame->GetHandle(), "mdi_child_over_another");
  EXPECT_NE(GrabClientPixels(mdi, &width, &height), before);
  f.Click(f.Centre(*b, LayOutCaption(b->GetHandle()).maximize));
  ASSERT_TRUE(PressMenuBarButton(f.frame->GetHandle(), "Restore"));
  Pump();
  f.Click(f.Centre(*b, LayOutCaption(b->GetHandle()).close));
  EXPECT_EQ(f.client->GetActiveMDIChild(), c);
  EXPECT_TRUE(GrabClientPixels(mdi, &width, &height) == before);
  SaveClientScreenshot(f.frame->GetHandle(), "mdi_child_closed_over_another");
}

TEST(MdiChildFrame, CtrlF4ClosesAndCtrlF6MovesOn) {
  FrameFixture f;
  LoggingChild* a = f.Open("A");
  LoggingChild* b = f.Open("B");
  LoggingChild* c = f.Open("C");
  SetFocus(c->Pane->GetHandle());
  SimulateKeyStroke(VK_F6, KEY_CONTROL);
  Pump();
  EXPECT_EQ(f.client->GetActiveMDIChild(), a);
  SimulateKeyStroke(VK_F6, KEY_CONTROL);
  Pump();
  EXPECT_EQ(f.client->GetActiveMDIChild(), b);
  SimulateKeyStroke(VK_F6, KEY_CONTROL | KEY_SHIFT);
  Pump();
  EXPECT_EQ(f.client->GetActiveMDIChild(), a);

  a->mayClose = false;
  SimulateKeyStroke(VK_F4, KEY_CONTROL);
  Pump();
  EXPECT_EQ(f.client->GetMDIChildren().size(), 3u);
  a->mayClose = true;
  SimulateKeyStroke(VK_F4, KEY_CONTROL);
  Pump();
  EXPECT_EQ(f.client->GetMDIChildren().size(), 2u);
  ASSERT_NE(f.client->GetActiveMDIChild(), nullptr);
  SimulateKeyStroke(VK_F4, KEY_CONTROL);
  Pump();
  EXPECT_EQ(f.client->GetMDIChildren().size(), 1u);
}

}  // namespace
