/*
 * Reads font descriptions from comma-separated text, writes them back in one fixed form and turns
 * them into logical fonts for a device. Sizes are in tenths of a point, and the device's
 * resolution turns them into pixel heights. A colour is either a plain value or the index of a
 * system colour, with -1 for no index.
 */
#include "foundation/font_style.h"

#include <gtest/gtest.h>

struct FontCase {
  const char* text;
  const char* face;
  int size;
  bool bold;
  bool italic;
  COLORREF color;
  const char* formatted;
};

TEST(FontStyle, ParseAndFormat) {
  // The colour has red in its lowest byte, so 1,2,3 gives 0x030201. Components keep their low 8
  // bits: 256,511,1 becomes 0,255,1. Any number but 0 switches bold or italic on, while an
  // unreadable "x" ends the reading, so the 1 after it is ignored. Without a comma the whole text
  // is dropped for the default font. A negative size is held as read but written as 0.
  const FontCase cases[] = {
      {"Courier New, 80, 0, 0, 0,0,0", "Courier New", 80, false, false, 0, "Courier New, 80, 0,0, 0,0,0"},
      {"Arial, 120, 1, 0, 255,0,0", "Arial", 120, true, false, 255, "Arial, 120, 1,0, 255,0,0"},
      {"Arial, 120,1,1,1,2,3", "Arial", 120, true, true, 0x030201, "Arial, 120, 1,1, 1,2,3"},
      {"no comma here", "MS Sans Serif", 100, false, false, 0, "MS Sans Serif, 100, 0,0, 0,0,0"},
      {"Times, 140", "Times", 140, false, false, 0, "Times, 140, 0,0, 0,0,0"},
      {"Times, -40, 0, 0, 0,0,0", "Times", -40, false, false, 0, "Times, 0, 0,0, 0,0,0"},
      {"Times, 90, 2, 7, 256,511,1", "Times", 90, true, true, 0x01FF00, "Times, 90, 1,1, 0,255,1"},
      {"Times, 90, x, 1", "Times", 90, false, false, 0, "Times, 90, 0,0, 0,0,0"},
  };
  for (const FontCase& c : cases) {
    FontStyle font(c.text);
    EXPECT_EQ(font.GetFace(), c.face) << c.text;
    EXPECT_EQ(font.GetSize(), c.size) << c.text;
    EXPECT_EQ(font.IsBold(), c.bold) << c.text;
    EXPECT_EQ(font.IsItalic(), c.italic) << c.text;
    EXPECT_EQ(font.GetRGB(), c.color) << c.text;
    EXPECT_EQ(font.GetSysColorIndex(), -1) << c.text;
    EXPECT_EQ(font.Format(), c.formatted) << c.text;
  }
}

TEST(FontStyle, StyleCodes) {
  // Code 3 switches both bold and italic on; changing it to 2 takes bold away.
  FontStyle font("Arial", 3, 100, 0, -1);
  EXPECT_TRUE(font.IsBold());
  EXPECT_TRUE(font.IsItalic());
  EXPECT_EQ(font.GetStyleCode(), 3);
  font.SetStyleCode(2);
  EXPECT_FALSE(font.IsBold());
  EXPECT_EQ(font.GetStyleCode(), 2);
}

TEST(FontStyle, LogicalFontsOnADevice) {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ASSERT_GT(dpi, 0);
  EXPECT_EQ(PointsToHeight(screen, 80), -MulDiv(80, dpi, 720));
  EXPECT_EQ(HeightToPoints(screen, -11), -MulDiv(720, -11, dpi));
  // The numbers hold at 96 dots per inch only: 80 times 96 over 720 is 10.67, rounded to 11
  // pixels. Going back, 720 times 11 over 96 is 82.5, rounded to 83, so a size does not survive
  // the round trip exactly.
  if (dpi == 96) {
    EXPECT_EQ(PointsToHeight(screen, 80), -11);  // rounded to the nearest pixel
    EXPECT_EQ(HeightToPoints(screen, -11), 83);
  }
  FontStyle font("Courier New, 120, 1, 1, 0,0,0");
  LOGFONT lf = font.MakeLogFont(screen);
  EXPECT_EQ(lf.lfHeight, PointsToHeight(screen, 120));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_STREQ(GetLogFontFace(lf), "Courier New");
  FontStyle back(lf, 120, 0x123456, -1);
  // The lowest byte 0x56 is red, so 0x123456 is written as 86,52,18.
  EXPECT_EQ(back.Format(), "Courier New, 120, 1,1, 86,52,18");
  EXPECT_EQ(back.GetColor(), 0x123456u);
  // A system colour index takes precedence over the plain value, so the 0 passed beside it is not
  // what comes back.
  back.SetColor(0, COLOR_WINDOWTEXT);
  EXPECT_EQ(back.GetColor(), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_NE(font.CreateFont(screen), nullptr);

  FontStyle longFace((std::string(40, 'F') + ", 80").c_str());
  // The face name field of a LOGFONT has 32 characters including the terminator, so 31 of the 40
  // remain.
  EXPECT_EQ(std::string(longFace.MakeLogFont(screen).lfFaceName), std::string(31, 'F'));
  ReleaseDC(nullptr, screen);
}
