// MDI frames: children activated, maximized and restored by the rules of the MDI client, the
// Window menu's list, the active child's menu merged into the frame's and taken out again, the
// focus of a child restored when it is active again, cascading and tiling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/menu_descr.h"
#include "platform/win/windows.h"
#include "tests/platform/mdi_fixture.h"
#include "tests/platform/test_windows.h"

namespace {

TEST(MdiClient, ActivationAndMaximizeFollowTheActiveChild) {
  MdiFixture f;
  EXPECT_EQ(f.client->BkgndColor, GetSysColor(COLOR_APPWORKSPACE));
  LoggingChild* a = f.Open("A");
  LoggingChild* b = f.Open("B");
  EXPECT_EQ(f.client->GetActiveMDIChild(), b);
  std::vector<std::string> activations = {"on A", "off A", "on B"};
  EXPECT_EQ(f.log, activations);
  BOOL maximized = TRUE;
  EXPECT_EQ(reinterpret_cast<HWND>(f.client->SendMessage(WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized))), b->GetHandle());
  EXPECT_FALSE(maximized);

  // Maximized, a child's client area fills the client, its frame and caption outside;
  // activating another hands the maximization over.
  TRect normalB = f.PlaceInClient(*b);
  b->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(b->GetHandle()));
  EXPECT_EQ(f.ClientPlaceInClient(*b), f.client->GetClientRect());
  f.client->ActivateChild(a);
  EXPECT_TRUE(IsZoomed(a->GetHandle()));
  EXPECT_FALSE(IsZoomed(b->GetHandle()));
  EXPECT_EQ(f.PlaceInClient(*b), normalB);

  // A new child opens maximized when the active one is.
  LoggingChild* c = f.Open("C");
  EXPECT_TRUE(IsZoomed(c->GetHandle()));
  EXPECT_FALSE(IsZoomed(a->GetHandle()));

  // When the active child goes, the one nearest the top takes over, still maximized.
  c->Destroy();
  Pump();
  EXPECT_EQ(f.client->GetActiveMDIChild(), a);
  EXPECT_TRUE(IsZoomed(a->GetHandle()));
  a->Show(SW_RESTORE);
  EXPECT_FALSE(IsZoomed(a->GetHandle()));
  EXPECT_EQ(f.client->GetMDIChildren().size(), 2u);
}

TEST(MdiClient, WindowMenuListsTheChildrenAndTheActiveChildsMenuIsMerged) {
  MdiFixture f;
  HMENU bar = GetMenu(f.frame->GetHandle());
  std::vector<std::string> frameOnly = {"&File", "&Edit", "&Window", "&Help"};
  EXPECT_EQ(BarTitles(bar), frameOnly);

  LoggingChild* a = f.Open("Alpha");
  LoggingChild* b = f.Open("Beta");
  b->SetMenuDescr(TMenuDescr(kChildMenu));
  std::vector<std::string> merged = {"&File", "&Edit", "&Group", "&Message", "&Window", "&Help"};
  EXPECT_EQ(BarTitles(GetMenu(f.frame->GetHandle())), merged);

  HMENU window = f.frame->GetWindowPopup();
  ASSERT_EQ(GetMenuItemCount(window), 5);
  EXPECT_TRUE(GetMenuState(window, 2, MF_BYPOSITION) & MF_SEPARATOR);
  char text[64];
  GetMenuString(window, 3, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&1 Alpha");
  GetMenuString(window, 4, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&2 Beta");
  EXPECT_TRUE(GetMenuState(window, 4, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(window, 3, MF_BYPOSITION) & MF_CHECKED);

  // Choosing a listed child activates it; its own menu (none) leaves the frame's alone.
  f.frame->SendMessage(WM_COMMAND, IDW_FIRSTMDICHILD, 0);
  EXPECT_EQ(f.client->GetActiveMDIChild(), a);
  EXPECT_EQ(BarTitles(GetMenu(f.frame->GetHandle())), frameOnly);
  EXPECT_TRUE(GetMenuState(f.frame->GetWindowPopup(), 3, MF_BYPOSITION) & MF_CHECKED);

  // Back to the child with a menu, then closing it takes its popups out again.
  f.client->ActivateChild(b);
  EXPECT_EQ(BarTitles(GetMenu(f.frame->GetHandle())), merged);
  b->Destroy();
  Pump();
  EXPECT_EQ(BarTitles(GetMenu(f.frame->GetHandle())), frameOnly);
  EXPECT_EQ(GetMenuItemCount(f.frame->GetWindowPopup()), 4);  // Cascade, Tile, separator, "&1 Alpha"

  // With no child left the list goes, its separator included.
  a->Destroy();
  Pump();
  EXPECT_EQ(GetMenuItemCount(f.frame->GetWindowPopup()), 2);
}

TEST(MdiClient, ActivationRestoresTheChildsFocus) {
  MdiFixture f;
  LoggingChild* a = f.Open("A");
  a->Pane->SetFocus();
  LoggingChild* b = f.Open("B");
  EXPECT_TRUE(GetFocus() == b->GetHandle() || IsChild(b->GetHandle(), GetFocus()));
  f.client->ActivateChild(a);
  EXPECT_EQ(GetFocus(), a->Pane->GetHandle());
  // A click inside a child makes it active.
  f.client->ActivateChild(b);
  MSG press{};
  press.hwnd = a->Pane->GetHandle();
  press.message = WM_LBUTTONDOWN;
  f.app.ProcessAppMsg(press);
  EXPECT_EQ(f.client->GetActiveMDIChild(), a);
}

TEST(MdiClient, CascadeAndTilePlaceTheChildren) {
  MdiFixture f;
  LoggingChild* a = f.Open("A");
  LoggingChild* b = f.Open("B");
  TRect client = f.client->GetClientRect();
  f.frame->SendMessage(WM_COMMAND, CM_TILECHILDREN, 0);
  EXPECT_EQ(f.PlaceInClient(*a), TRect(0, 0, client.Width() / 2, client.Height()));
  EXPECT_EQ(f.PlaceInClient(*b), TRect(client.Width() / 2, 0, client.Width(), client.Height()));
  f.client->TileChildren(false);
  EXPECT_EQ(f.PlaceInClient(*a), TRect(0, 0, client.Width(), client.Height() / 2));
  f.frame->SendMessage(WM_COMMAND, CM_CASCADECHILDREN, 0);
  TRect ra = f.PlaceInClient(*a), rb = f.PlaceInClient(*b);
  EXPECT_EQ(ra.TopLeft(), TPoint(0, 0));
  EXPECT_GT(rb.left, 0);
  EXPECT_EQ(rb.left, rb.top);
  EXPECT_EQ(ra.Size(), rb.Size());
  EXPECT_EQ(f.client->GetActiveMDIChild(), b);
}

TEST(MdiClient, ChildrenCloseWhenTheyAgree) {
  MdiFixture f;
  LoggingChild* a = f.Open("A");
  LoggingChild* b = f.Open("B");
  // The system menu's Close asks the child; it goes once the message is handled.
  b->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  ASSERT_EQ(f.client->GetMDIChildren().size(), 1u);
  EXPECT_EQ(f.client->GetActiveMDIChild(), a);
  EXPECT_EQ(GetMenuItemCount(f.frame->GetWindowPopup()), 4);

  // Closing all asks every child first: one refusal keeps them all.
  f.Open("C");
  a->mayClose = false;
  EXPECT_FALSE(f.client->CloseChildren());
  Pump();
  EXPECT_EQ(f.client->GetMDIChildren().size(), 2u);
  a->mayClose = true;
  f.frame->SendMessage(WM_COMMAND, CM_CLOSECHILDREN, 0);
  Pump();
  EXPECT_TRUE(f.client->GetMDIChildren().empty());
  EXPECT_EQ(f.client->GetActiveMDIChild(), nullptr);
}

TEST(MdiClient, AChildDeletedWithoutClosingLeavesTheClient) {
  MdiFixture f;
  LoggingChild* a = f.Open("A");
  LoggingChild* b = f.Open("B");
  delete b;
  ASSERT_EQ(f.client->GetMDIChildren().size(), 1u);
  EXPECT_EQ(f.client->GetActiveMDIChild(), a);
  delete a;
  EXPECT_TRUE(f.client->GetMDIChildren().empty());
  EXPECT_EQ(f.client->GetActiveMDIChild(), nullptr);
  EXPECT_TRUE(f.client->CloseChildren());
}

}  // namespace
