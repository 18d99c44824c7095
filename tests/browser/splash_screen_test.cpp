// The splash screen and the About box: how each ends, the clamp of the splash time, placement
// and the picture they show.
#include <gtest/gtest.h>

#include "browser/splash_screen.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/application.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"

namespace {

// Stands in for the program's main window and counts the closing commands. A count, unlike a flag,
// also shows a command that was sent twice.
class MainWin : public TWindow {
 public:
  MainWin() : TWindow(nullptr, "main") {
    Attr.Style = WS_OVERLAPPEDWINDOW;
    Attr.X = Attr.Y = 0;
    Attr.W = 300;
    Attr.H = 200;
  }
  int closed = 0;
  void CmSplashClosed() { ++closed; }
  DECLARE_RESPONSE_TABLE(MainWin);
};
DEFINE_RESPONSE_TABLE(MainWin, TWindow, Response::Command<&MainWin::CmSplashClosed>(CM_SPLASHCLOSED))

struct SplashFixture {
  // Members are built in this order: the INI fixture before the application, and the application
  // before the window that is handed to it.
  IniFixture ini;
  TApplication app{"kolvi"};
  MainWin* main = new MainWin;
  SplashFixture() {
    app.SetMainWindow(main);
    main->Create();
  }
  // Whether command 20593 arrived once within the time.
  bool ClosedOnce() {
    // The first wait ends as soon as a command arrives. The extra 20 ms give a wrongly repeated
    // one time to arrive, so both no command and two commands give false.
    PumpMessagesUntil([&] { return main->closed > 0; }, 2000);
    PumpMessagesFor(20);
    return main->closed == 1;
  }
};

TEST(SplashScreen, IntervalIsClampedToOneToSixtySeconds) {
  struct {
    int seconds;
    unsigned ms;
  } cases[] = {{-5, 1000}, {0, 1000}, {1, 1000}, {5, 5000}, {60, 60000}, {61, 60000}, {300, 60000}};
  // Seconds become milliseconds after clamping: -5 and 0 give 1000, 5 gives 5000, and 61 and 300
  // give 60000.
  for (auto c : cases) EXPECT_EQ(SplashScreen::IntervalFor(c.seconds), c.ms) << c.seconds;

  SplashFixture f;
  SetIntParam(Setting::TimingSplashTime, 300);
  // With no parent the window is the startup splash; the About test below passes the main window
  // instead. The setting must be stored before this line, since the timer's interval is checked
  // right after it.
  SplashScreen splash(nullptr);
  EXPECT_EQ(splash.GetTimer().GetInterval(), 60000);
}

TEST(SplashScreen, StartupSplashEndsOnTheTickOnce) {
  SplashFixture f;
  SplashScreen splash(nullptr);
  EXPECT_FALSE(splash.IsAboutMode());
  EXPECT_TRUE(splash.IsWindowVisible());
  // The ticks are called by hand, so the test does not have to wait for the real interval.
  splash.GetTimer().OnTimer(0);
  splash.GetTimer().OnTimer(0);  // a second tick before the main window handled the first
  EXPECT_TRUE(f.ClosedOnce());
}

TEST(SplashScreen, SplashTimeZeroWaitsForAKeyOrButton) {
  struct {
    UINT message;
    int key;
  } ends[] = {{WM_KEYDOWN, VK_SPACE}, {WM_LBUTTONDOWN, 0}, {WM_RBUTTONDOWN, 0}};
  for (auto end : ends) {
    // A new fixture for each way of closing starts the count at 0 again.
    SplashFixture f;
    SetIntParam(Setting::TimingSplashTime, 0);
    SplashScreen splash(nullptr);
    // Zero still gives the clamped interval of one second; what differs is that the tick must not
    // close the window.
    EXPECT_EQ(splash.GetTimer().GetInterval(), 1000);
    splash.GetTimer().OnTimer(0);
    PumpMessagesFor(20);
    EXPECT_EQ(f.main->closed, 0);
    if (end.message == WM_KEYDOWN) {
      // A key stroke goes to the window with the focus, while the mouse message below names its
      // window.
      splash.SetFocus();
      SimulateKeyStroke(end.key);
    } else {
      SimulateMouse(splash.HWindow, end.message, 10, 10);
    }
    EXPECT_TRUE(f.ClosedOnce()) << end.message;
  }
}

TEST(SplashScreen, AboutBoxIgnoresTheTimer) {
  SplashFixture f;
  SplashScreen about(f.main);
  EXPECT_TRUE(about.IsAboutMode());
  about.GetTimer().OnTimer(0);
  PumpMessagesFor(20);
  EXPECT_EQ(f.main->closed, 0);
  SimulateClick(about.HWindow, 5, 5);
  EXPECT_TRUE(f.ClosedOnce());
}

TEST(SplashScreen, CentredAtThePictureSizeAndShowsIt) {
  SplashFixture f;
  SplashScreen splash(nullptr);
  TRect r = splash.GetWindowRect();
  EXPECT_EQ(r.Size(), TSize(480, 340));
  // On a screen 1024 wide and 768 high this gives left 272 and top 214.
  EXPECT_EQ(r.left, (::GetSystemMetrics(SM_CXSCREEN) - 480) / 2);
  EXPECT_EQ(r.top, (::GetSystemMetrics(SM_CYSCREEN) - 340) / 2);
  // The window has to handle its paint messages before its pixels are read.
  PumpMessagesFor(20);
  EXPECT_EQ(ShownPixel(splash.HWindow, 5, 5), RGB(0x1F, 0x3A, 0x68));   // the names' panel
  EXPECT_EQ(ShownPixel(splash.HWindow, 470, 20), RGB(0xF4, 0xF1, 0xE8));  // the version side
  // The version lines are drawn on the right-hand side.
  int w = 0, h = 0;
  // The pixels lie row by row, so y * w + x finds one; the tests against w and h keep the loops
  // inside the picture.
  auto pixels = GrabClientPixels(splash.HWindow, &w, &h);
  int dark = 0;
  for (int y = 250; y < 330 && y < h; ++y)
    for (int x = 290; x < 476 && x < w; ++x)
      if (GetRValue(pixels[y * w + x]) < 0x80) ++dark;
  // The background is light, so pixels with red below 0x80 count as drawn text. A low threshold
  // keeps the check free of the exact font.
  EXPECT_GT(dark, 20);
}

}  // namespace
