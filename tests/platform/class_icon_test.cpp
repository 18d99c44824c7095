// A top-level window shows its class's icon on the desktop.
#include <gtest/gtest.h>

#include <QIcon>
#include <QWidget>

#include <iterator>

#include "platform/win/image_resources.h"
#include "platform/win/window_host.h"
#include "platform/win/windows.h"

namespace {

// Enters a 2 by 2 red picture in the image table as icon 61311, registers a window class with that
// icon, and checks that the widget of a window of that class has a window icon.
const char* const kDotXpm[] = {"2 2 1 1", "r c #FF0000", "rr", "rr"};
KOLVI_IMAGE_TABLE(kClassIconImages, ImageResourceEntry{ImageResourceKind::Icon, 61311, kDotXpm})

TEST(ClassIcon, TopLevelWindowShowsItsClassIcon) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ClassIconTest";
  wc.hIcon = LoadIcon(nullptr, MAKEINTRESOURCE(61311));
  // Checked first: with a null icon, the widget check below would fail for want of a picture.
  ASSERT_NE(wc.hIcon, nullptr);
  RegisterClass(&wc);
  HWND withIcon = CreateWindow("ClassIconTest", "icon", WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(WidgetOf(withIcon), nullptr);
  EXPECT_FALSE(WidgetOf(withIcon)->windowIcon().isNull());
  DestroyWindow(withIcon);
  UnregisterClass("ClassIconTest", nullptr);
}

}  // namespace
