// The layout window places children by edge constraints: against the parent, against a child
// placed before, by percentages, absolute values and sizes kept as they are; again on resizing.
#include <gtest/gtest.h>

#include "platform/framework/layout_window.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"

namespace {

TWindow* Child(TWindow* parent) {
  auto* w = new TWindow(parent, "child");
  w->Attr.Style = WS_CHILD | WS_VISIBLE;
  w->Attr.X = w->Attr.Y = 0;
  w->Attr.W = 30;
  w->Attr.H = 20;
  return w;
}

TEST(LayoutWindow, ChildrenFollowTheirConstraints) {
  TLayoutWindow layout(nullptr, "layout");
  layout.Attr.Style = WS_POPUP | WS_VISIBLE;
  layout.Attr.X = layout.Attr.Y = 0;
  layout.Attr.W = 400;
  layout.Attr.H = 300;
  TWindow* bar = Child(&layout);
  TWindow* left = Child(&layout);
  TWindow* right = Child(&layout);
  TWindow* box = Child(&layout);

  TLayoutMetrics top;  // a strip along the top, full width, its height kept
  top.X.Absolute(lmLeft, 0);
  top.Y.Absolute(lmTop, 0);
  top.Width.SameAs(lmParent, lmRight);
  layout.SetChildLayoutMetrics(*bar, top);

  TLayoutMetrics l;  // below the strip, 25 % of the width, down to 10 above the bottom
  l.X.SameAs(lmParent, lmLeft);
  l.Y.Below(bar, 2);
  l.Width.PercentOf(lmParent, lmWidth, 25);
  l.Height.Set(lmBottom, lmAbove, lmParent, lmBottom, 10);
  layout.SetChildLayoutMetrics(*left, l);

  TLayoutMetrics r;  // right of it to the parent's right edge, as tall
  r.X.RightOf(left, 4);
  r.Y.SameAs(left, lmTop);
  r.Width.SameAs(lmParent, lmRight);
  r.Height.SameAs(left, lmBottom);
  layout.SetChildLayoutMetrics(*right, r);

  TLayoutMetrics c;  // centred on the parent, its size kept
  c.X.Set(lmCenter, lmSameAs, lmParent, lmCenter);
  c.Y.Set(lmCenter, lmSameAs, lmParent, lmCenter);
  layout.SetChildLayoutMetrics(*box, c);

  ASSERT_TRUE(layout.Create());
  layout.Layout();
  TRect client = layout.GetClientRect();
  int w = client.Width(), h = client.Height();
  EXPECT_EQ(layout.GetLayoutRect(*bar), TRect(0, 0, w, 20));
  EXPECT_EQ(layout.GetLayoutRect(*left), TRect(0, 22, w / 4, h - 10));
  EXPECT_EQ(layout.GetLayoutRect(*right), TRect(w / 4 + 4, 22, w, h - 10));
  EXPECT_EQ(layout.GetLayoutRect(*box), TRect(w / 2 - 15, h / 2 - 10, w / 2 + 15, h / 2 + 10));

  // A resize lays the children out again; a child out of the layout stays where it is.
  EXPECT_TRUE(layout.RemoveChildLayoutMetrics(*box));
  layout.MoveWindow(0, 0, 200, 150, true);
  Pump();
  client = layout.GetClientRect();
  EXPECT_EQ(layout.GetLayoutRect(*right).right, client.Width());
  EXPECT_EQ(layout.GetLayoutRect(*left).bottom, client.Height() - 10);
  TLayoutMetrics got;
  EXPECT_TRUE(layout.GetChildLayoutMetrics(*left, got));
  EXPECT_FALSE(layout.GetChildLayoutMetrics(*box, got));
}

}  // namespace
