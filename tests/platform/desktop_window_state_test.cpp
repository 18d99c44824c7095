// The caption buttons a top-level window asks the desktop for, and a desktop that minimizes or
// maximizes a window its style gives no such box: the window stays as it is while the user works
// in it, and goes along when its owner is minimized.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/win/window_host.h"
#include "platform/win/windows.h"
#include "tests/support/message_pump.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

struct StateCase {
  const char* what;
  DWORD style;
  bool owned;
  bool ownerEnabled;
  Qt::WindowState asked;
  bool kept;
};

// The desktop is asked for the caption buttons the style has, and no others.
TEST(DesktopWindowState, TheHintsAskForTheButtonsOfTheStyle) {
  struct HintCase {
    DWORD style;
    bool minimize, maximize, close;
  } cases[] = {
      {kDialogStyle, false, false, true},
      {WS_POPUP | WS_CAPTION | WS_VISIBLE, false, false, false},
      {WS_OVERLAPPEDWINDOW | WS_VISIBLE, true, true, true},
  };
  for (const HintCase& c : cases) {
    HWND window = CreateWindow("STATIC", "window", c.style, 20, 20, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(WidgetOf(window), nullptr);
    const Qt::WindowFlags flags = WidgetOf(window)->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << c.style;
    EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimize) << c.style;
    EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.maximize) << c.style;
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.close) << c.style;
    DestroyWindow(window);
  }
}

TEST(DesktopWindowState, AStateWithoutItsBoxIsRefusedWhileTheWindowIsTheOneInUse) {
  const StateCase cases[] = {
      {"modal dialog minimized", kDialogStyle, true, false, Qt::WindowMinimized, false},
      {"dialog without owner minimized", kDialogStyle, false, false, Qt::WindowMinimized, false},
      {"modeless dialog minimized with its owner", kDialogStyle, true, true, Qt::WindowMinimized, true},
      {"window with a minimize box", kDialogStyle | WS_MINIMIZEBOX, true, false, Qt::WindowMinimized, true},
      {"sizable dialog maximized", kDialogStyle | WS_THICKFRAME, false, false, Qt::WindowMaximized, false},
      {"window with a maximize box", kDialogStyle | WS_THICKFRAME | WS_MAXIMIZEBOX, false, false, Qt::WindowMaximized,
       true},
  };
  for (const StateCase& c : cases) {
    HWND owner = CreateWindow("STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    EnableWindow(owner, c.ownerEnabled);
    HWND window = CreateWindow("STATIC", "window", c.style, 20, 20, 200, 100, c.owned ? owner : nullptr, nullptr,
                               nullptr, nullptr);
    QWidget* widget = WidgetOf(window);
    ASSERT_NE(widget, nullptr) << c.what;
    widget->setWindowState(c.asked);
    PumpMessagesFor(50);
    const bool minimized = c.asked == Qt::WindowMinimized;
    EXPECT_EQ(widget->windowState() == c.asked, c.kept) << c.what;
    EXPECT_EQ((minimized ? IsIconic(window) : IsZoomed(window)) != FALSE, c.kept) << c.what;
    EXPECT_TRUE(IsWindowVisible(window)) << c.what;
    DestroyWindow(window);
    DestroyWindow(owner);
  }
}

}  // namespace
