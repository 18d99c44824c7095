// Bitmaps, icons and cursors from the image registry, and the system's own.
#include <gtest/gtest.h>

#include "platform/framework/dc.h"
#include "platform/win/image_resources.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"

namespace {

// The first string gives width, height, number of colours and characters per pixel: 4 by 2 with
// two colours. Having only black and white is what makes the loaded bitmap monochrome.
const char* const kMaskXpm[] = {"4 2 2 1", "# c #000000", ". c #FFFFFF", "#..#", "...."};
// The space stands for the colour None, so the third pixel of both rows is transparent.
const char* const kPictureXpm[] = {"3 2 3 1", "r c #FF0000", "g c #00FF00", "  c None", "rg ", "gr "};

// The tests load these entries by number with a null instance. 61999 is not among them and serves
// as the failing lookup.
KOLVI_IMAGE_TABLE(kTestImages,
                  ImageResourceEntry{ImageResourceKind::Bitmap, 61001, kMaskXpm},
                  ImageResourceEntry{ImageResourceKind::Bitmap, 61002, kPictureXpm},
                  ImageResourceEntry{ImageResourceKind::Icon, 61003, kPictureXpm},
                  ImageResourceEntry{ImageResourceKind::Cursor, 61004, kPictureXpm, 1, 1})

TEST(Images, BitmapsComeFromTheRegistryMonochromeWhenBlackAndWhite) {
  TBitmap mask(nullptr, 61001);
  ASSERT_TRUE(mask.IsValid());
  BITMAP info;
  ASSERT_TRUE(mask.GetObject(info));
  EXPECT_EQ(info.bmWidth, 4);
  EXPECT_EQ(info.bmHeight, 2);
  EXPECT_EQ(info.bmBitsPixel, 1);
  TBitmap picture(nullptr, 61002);
  ASSERT_TRUE(picture.GetObject(info));
  EXPECT_EQ(info.bmBitsPixel, 32);
  TMemoryDC dc;
  dc.SelectObject(picture);
  EXPECT_EQ(dc.GetPixel(0, 0), static_cast<COLORREF>(RGB(255, 0, 0)));
  EXPECT_EQ(dc.GetPixel(2, 0), static_cast<COLORREF>(RGB(255, 255, 255)));  // transparent: white
  // An unknown number gives a null handle, not an empty bitmap.
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(61999)), nullptr);
  // The system's zoom button pictures, raised and pressed.
  TBitmap zoom(nullptr, OBM_ZOOM), pressed(nullptr, OBM_ZOOMD);
  EXPECT_EQ(zoom.Width(), GetSystemMetrics(SM_CXSIZE));
  EXPECT_EQ(pressed.Height(), GetSystemMetrics(SM_CYSIZE));
}

TEST(Images, IconsDrawWithTransparencyAndCursorsAreShared) {
  TBitmap canvas(10, 10, 1, 32);
  TMemoryDC dc;
  dc.SelectObject(canvas);
  // Blue does not occur in the picture, so a blue pixel after the drawing can only be the canvas
  // showing through.
  dc.FillRect(TRect(0, 0, 10, 10), TBrush(RGB(0, 0, 255)));
  TIcon icon(nullptr, 61003);
  ASSERT_TRUE(icon.IsValid());
  dc.DrawIcon(2, 2, icon);
  EXPECT_EQ(dc.GetPixel(2, 2), static_cast<COLORREF>(RGB(255, 0, 0)));
  EXPECT_EQ(dc.GetPixel(4, 2), static_cast<COLORREF>(RGB(0, 0, 255)));  // the icon's transparent pixel

  HCURSOR own = LoadCursor(nullptr, MAKEINTRESOURCE(61004));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(61004)), own);  // loaded once, shared
  // A cursor from LoadCursor is shared by everyone who loads it, so destroying it is refused.
  EXPECT_FALSE(DestroyCursor(own));
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(wait, LoadCursor(nullptr, IDC_ARROW));
}

TEST(Images, SetCursorLastsUntilTheNextWmSetCursor) {
  TestWindows w({WM_SETCURSOR});
  HWND top = w.Top(0, 0, 100, 100);
  HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  // Sets the cursor directly; it holds only until a mouse move makes the window choose again.
  SetCursor(wait);
  EXPECT_EQ(GetCursor(), wait);
  SimulateMouse(top, WM_MOUSEMOVE, 10, 10);
  ASSERT_EQ(w.log.size(), 1u);
  // The low word of lParam carries the hit-test code and the high word the mouse message that
  // caused the WM_SETCURSOR.
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log[0].lParam)), HTCLIENT);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(w.log[0].lParam)), WM_MOUSEMOVE);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));  // the class cursor is back
}

}  // namespace
