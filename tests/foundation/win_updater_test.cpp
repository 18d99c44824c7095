/*
 * Checks that WinUpdater switches a window's redrawing off when constructed, and on again with a
 * full repaint when destroyed.
 */
#include "foundation/win_updater.h"

#include <gtest/gtest.h>

#include "platform/framework/window.h"

namespace {

class RedrawWin : public TWindow {
 public:
  RedrawWin() : TWindow(nullptr, "redraw") {}
  // Logs the flag and passes the message on, so that redrawing really changes.
  LRESULT EvSetRedraw(WPARAM on, LPARAM) {
    log.push_back(static_cast<int>(on));
    return DefaultProcessing();
  }
  std::vector<int> log;
  DECLARE_RESPONSE_TABLE(RedrawWin);
};
DEFINE_RESPONSE_TABLE(RedrawWin, TWindow, Response::Message<&RedrawWin::EvSetRedraw>(WM_SETREDRAW))

}  // namespace

TEST(WinUpdater, RedrawIsOffWhileItLivesThenTheWholeWindowRepaints) {
  RedrawWin win;
  win.Attr.W = 100;
  win.Attr.H = 50;
  ASSERT_TRUE(win.Create());
  // Clears the update region left by creation; otherwise the last check could succeed without the
  // updater.
  ValidateRect(win.GetHandle(), nullptr);
  {
    WinUpdater off(win.GetHandle());
    EXPECT_EQ(win.log, std::vector<int>{0});
  }
  EXPECT_EQ(win.log, (std::vector<int>{0, 1}));
  RECT update;
  EXPECT_TRUE(GetUpdateRect(win.GetHandle(), &update, FALSE));
}
