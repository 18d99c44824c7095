/*
 * Runs an application on a plain frame window and closes that frame from inside the message loop.
 * A timer callback finds the main window's widget, checks its visibility and title, and closes it,
 * after which Run must return 0 with the main window gone.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/plain_frame_host.h"
#include "platform/win/window_record.h"
#include "platform/win/windows.h"

namespace {

class FrameApp : public TApplication {
 public:
  FrameApp() : TApplication("kolvi") { SetDisplayName("Kolvi"); }
  void InitMainWindow() override { SetMainWindow(new TWindow(nullptr, "Kolvi")); }
};

TEST(PlainFrame, ShowsTheTitledFrameAndEndsTheLoopWhenClosed) {
  UsePlainFrameWindows();
  FrameApp app;
  // Close the frame as the user would, once the loop runs; end the test after 5 s in any case.
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT id, DWORD) {
    // One tick is enough; the widget is closed only once.
    KillTimer(nullptr, id);
    WindowRecord* record = FindWindowRecord(GetApplicationObject()->GetMainWindow()->GetHandle());
    auto* widget = static_cast<QWidget*>(record->host->Widget());
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->windowTitle(), QString("Kolvi"));
    widget->close();
  });
  // Ending with -1 makes a loop that never closed show up as a wrong result from Run.
  UINT guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT, DWORD) { EndMessageLoop(-1); });
  EXPECT_EQ(app.Run(), 0);
  KillTimer(nullptr, guard);
  EXPECT_FALSE(app.GetMainWindow()->IsWindow());
  // Keeps later tests in the process from inheriting the plain frames.
  SetWindowHostFactory(nullptr);
}

}  // namespace
