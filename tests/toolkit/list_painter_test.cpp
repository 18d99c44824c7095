// The row painter's measurements: the two fonts of the settings, the taller line, a row raised
// by a subclass and the text offsets that centre each font in it.
#include <gtest/gtest.h>

#include "foundation/font_style.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "tests/support/ini_fixture.h"
#include "toolkit/list_painter.h"

namespace {

struct TallRows : ListPainter {
  int raiseTo = 0;
  // Can only raise the row, so the default raiseTo of 0 leaves the measured height as it is.
  void AdjustRowHeight(TDC&, int& height, int, int) override { height = std::max(height, raiseTo); }
  short NormalOffset() const { return normalTextOffset; }
  short BoldOffset() const { return boldTextOffset; }
  COLORREF BoldColor() const { return boldColor; }
};

// Gives the line height the row is compared with: the font's height plus its external leading. The
// font is taken out of the device context before it goes out of scope.
int LineHeight(TDC& dc, int settingId) {
  COLORREF colour;
  auto font = CreateSettingFont(dc, settingId, colour);
  dc.SelectObject(*font);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(tm);
  dc.RestoreFont();
  return tm.tmHeight + tm.tmExternalLeading;
}

TEST(ListPainter, TheRowHoldsTheTallerFontAndCentresBoth) {
  IniFixture ini;
  SetStringParam(Setting::BrowserBoldFont, "MS Sans Serif, 140, 1, 0, 0,0,128");
  TScreenDC dc;
  const int normal = LineHeight(dc, Setting::BrowserNormalFont);
  const int bold = LineHeight(dc, Setting::BrowserBoldFont);
  // With equal heights both offsets would be 0 and the centring would go untested.
  ASSERT_GT(bold, normal);
  TallRows painter;
  DWORD measured = painter.GetRowHeight(dc);
  EXPECT_EQ(LOWORD(measured), bold);
  EXPECT_GT(HIWORD(measured), 0);
  EXPECT_EQ(painter.NormalOffset(), (bold - normal) / 2);
  EXPECT_EQ(painter.BoldOffset(), 0);
  EXPECT_EQ(painter.BoldColor(), RGB(0, 0, 128));

  painter.raiseTo = bold + 9;
  measured = painter.GetRowHeight(dc);
  EXPECT_EQ(LOWORD(measured), bold + 9);
  // Integer division rounds the odd 9 spare pixels down, so the bold text starts 4 pixels lower
  // and 5 remain below it.
  EXPECT_EQ(painter.BoldOffset(), 9 / 2);
  EXPECT_EQ(painter.NormalOffset(), (bold + 9 - normal) / 2);
}

}  // namespace
