// An MDI frame for the window tests: a frame with File, Edit, Window and Help menus, its MDI
// client, and children whose client holds one focusable pane and who log their activations.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_child.h"
#include "platform/framework/mdi_client.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"
#include "tests/support/show_main_window.h"

inline constexpr UINT kFrameMenu = 61001, kChildMenu = 61002;
inline constexpr UINT kNew = 61101, kCopy = 61102, kAbout = 61103, kGroupOpen = 61104, kMessageNext = 61105;

// The titles of a menu bar's items.
std::vector<std::string> BarTitles(HMENU bar);

// A child whose client holds one focusable pane; it logs its MDI activations.
class LoggingChild : public TMDIChild {
 public:
  bool mayClose = true;
  bool CanClose() override { return mayClose && TMDIChild::CanClose(); }
  LoggingChild(TMDIClient& client, const char* title, std::vector<std::string>& log)
      : TMDIChild(client, title, new TWindow(nullptr, "client")), Log(log) {
    Pane = new TWindow(GetClientWindow(), "pane");
    Pane->Attr.Style = WS_CHILD | WS_VISIBLE;
    Pane->Attr.X = Pane->Attr.Y = 0;
    Pane->Attr.W = Pane->Attr.H = 20;
  }
  TWindow* Pane;
  std::vector<std::string>& Log;
  void EvActivated(WPARAM wParam, LPARAM lParam) {
    Log.push_back(std::string(reinterpret_cast<HWND>(lParam) == HWindow ? "on " : "off ") + GetCaption());
    EvMDIActivate(wParam, lParam);
  }
  DECLARE_RESPONSE_TABLE(LoggingChild);
};

struct MdiFixture {
  TApplication app{"kolvi"};
  TMDIClient* client = new TMDIClient;
  TDecoratedMDIFrame* frame = new TDecoratedMDIFrame("Frame", kFrameMenu, *client);
  std::vector<std::string> log;
  MdiFixture() {
    ShowMainWindow(app, frame, 640, 480);
    Pump();
  }
  LoggingChild* Open(const char* title) {
    auto* child = new LoggingChild(*client, title, log);
    EXPECT_TRUE(child->Create());
    Pump();
    return child;
  }
  TRect ClientPlaceInClient(TWindow& w) const {
    TRect r = w.GetClientRect();
    POINT p{0, 0};
    MapWindowPoints(w.GetHandle(), client->GetHandle(), &p, 1);
    return TRect(p.x, p.y, p.x + r.Width(), p.y + r.Height());
  }
  TRect PlaceInClient(TWindow& w) const {
    TRect r = w.GetWindowRect();
    TPoint p(r.left, r.top);
    client->ScreenToClient(p);
    return TRect(p, r.Size());
  }
};
