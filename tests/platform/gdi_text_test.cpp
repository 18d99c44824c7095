// Fonts matched to the machine's faces, text metrics, and text output checked by its pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "platform/framework/dc.h"
#include "platform/win/win_gdi.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A white 200 by 60 bitmap at 32 bits per pixel with an 11-pixel font selected, so a test can draw
// text on it and read the result back pixel by pixel.
class TextCanvas {
 public:
  TextCanvas() : bitmap_(200, 60, 1, 32), font_("MS Sans Serif", -11) {
    // A memory DC draws on the bitmap selected into it, so the bitmap goes in before the white
    // fill.
    dc_.SelectObject(bitmap_);
    dc_.FillRect(TRect(0, 0, 200, 60), TBrush(kWhite));
    dc_.SelectObject(font_);
  }
  TMemoryDC& dc() { return dc_; }
  // The channels sum to 765 for white and 0 for black, and a pixel under 384 counts as dark. Pure
  // red sums to 255, so a red background is dark here too and widens DarkBounds.
  bool Dark(int x, int y) const {
    COLORREF c = ::GetPixel(dc_, x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 384;
  }
  // The smallest rectangle that holds every dark pixel, or nothing when there is none.
  std::optional<TRect> DarkBounds() const {
    TRect box;
    bool any = false;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x)
        if (Dark(x, y)) {
          // Right and bottom are exclusive: a single dark pixel at (12, 7) gives (12, 7, 13, 8).
          // The flag keeps the starting value of box out of the union.
          box = any ? box | TRect(x, y, x + 1, y + 1) : TRect(x, y, x + 1, y + 1);
          any = true;
        }
    return any ? std::optional<TRect>(box) : std::nullopt;
  }
  // Reads the font selected at the time of the call, so a test that selects another font gets that
  // font's measures.
  TEXTMETRIC Metrics() {
    TEXTMETRIC tm;
    dc_.GetTextMetrics(tm);
    return tm;
  }

 private:
  TBitmap bitmap_;
  TMemoryDC dc_;
  TFont font_;
};

// A known classic name goes to its counterpart whatever the flags. An unknown name is decided by
// the pitch and family bits, with the sans serif face when they are 0, and a face such as DejaVu
// Sans keeps its own name.
TEST(GdiFonts, ClassicFacesMapToMetricCompatibleOnes) {
  struct Case { const char* face; BYTE pitchAndFamily; const char* want; };
  const Case cases[] = {
      {"MS Sans Serif", 0, "Liberation Sans"},  {"Arial", 0, "Liberation Sans"},
      {"Times New Roman", 0, "Liberation Serif"}, {"Courier New", 0, "Liberation Mono"},
      {"No Such Face", FF_ROMAN, "Liberation Serif"}, {"No Such Face", FIXED_PITCH, "Liberation Mono"},
      {"No Such Face", 0, "Liberation Sans"},   {"DejaVu Sans", 0, "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    char face[LF_FACESIZE];
    GetSubstituteFaceName(c.face, c.pitchAndFamily, face, sizeof(face));
    EXPECT_STREQ(face, c.want) << c.face;
  }
}

// A negative height asks for the height of the characters, a positive one for that of the whole
// cell. So -11 may give a cell of 11 to 15 pixels, while 20 must not give more than 20.
TEST(GdiFonts, HeightsAreCharacterOrCellPixels) {
  TFont character("MS Sans Serif", -11);
  TEXTMETRIC tm = character.GetTextMetrics();
  EXPECT_GE(tm.tmHeight, 11);
  EXPECT_LE(tm.tmHeight, 15);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GT(tm.tmAveCharWidth, 3);

  TFont cell("Times New Roman", 20);
  EXPECT_LE(cell.GetHeight(), 20);
  EXPECT_GE(cell.GetHeight(), 18);

  // A face and its substitute measure alike.
  TFont arial("Arial", -11);
  TFont liberation("Liberation Sans", -11);
  EXPECT_EQ(arial.GetHeight(), liberation.GetHeight());
  EXPECT_EQ(arial.GetAveWidth(), liberation.GetAveWidth());
}

TEST(GdiFonts, StylesPitchAndStockFonts) {
  TFont bold("Arial", -11, 0, 0, 0, FW_BOLD, DEFAULT_PITCH, 1, 1);
  LOGFONT lf;
  ASSERT_TRUE(bold.GetObject(lf));
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  // The logical font keeps the name asked for, although Arial is drawn with a substitute.
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(bold.GetTextMetrics().tmWeight, FW_BOLD);

  TextCanvas canvas;
  TFont fixed("Courier New", -12);
  canvas.dc().SelectObject(fixed);
  EXPECT_EQ(canvas.Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // clear for a fixed pitch
  EXPECT_EQ(canvas.dc().GetTextExtent("iii", 3).cx, canvas.dc().GetTextExtent("WWW", 3).cx);

  // GetObject returns the number of bytes it stored. The full size shows that lf, which still held
  // the Arial font, was filled anew before its fields are read.
  ASSERT_EQ(::GetObject(GetStockObject(SYSTEM_FONT), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  EXPECT_STREQ(lf.lfFaceName, "System");
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
}

TEST(GdiText, TextOutDrawsInsideItsCellWithTheBackgroundMode) {
  TextCanvas canvas;
  TSize extent = canvas.dc().GetTextExtent("Kolvi", 5);
  int height = canvas.Metrics().tmHeight;
  canvas.dc().SetBkMode(TRANSPARENT);
  canvas.dc().TextOut(10, 5, "Kolvi");
  // Taken before the red cell is drawn, since red counts as dark and would stretch the box.
  auto box = canvas.DarkBounds();
  ASSERT_TRUE(box);
  EXPECT_GE(box->left, 10);
  // The box's right edge is exclusive, so the extra 1 lets the glyphs spill one column past the
  // measured extent.
  EXPECT_LE(box->right, 10 + extent.cx + 1);
  EXPECT_GE(box->top, 5);
  EXPECT_LE(box->bottom, 5 + height);

  // Opaque: the whole cell takes the background colour.
  canvas.dc().SetBkMode(OPAQUE);
  canvas.dc().SetBkColor(kRed);
  canvas.dc().TextOut(10, 30, "Kolvi");
  EXPECT_EQ(::GetPixel(canvas.dc(), 10, 30), kRed);
  // The cell starts at (10, 30), so its last pixel is one less than the extent and the height
  // further on; the next column must still be white.
  EXPECT_EQ(::GetPixel(canvas.dc(), 10 + extent.cx - 1, 30 + height - 1), kRed);
  EXPECT_EQ(::GetPixel(canvas.dc(), 10 + extent.cx, 30), kWhite);
}

// ETO_OPAQUE fills the rectangle with the background colour even though the background mode is
// transparent.
TEST(GdiText, OpaqueClippedOutputStaysInItsRectangle) {
  TextCanvas canvas;
  canvas.dc().SetBkColor(kRed);
  canvas.dc().SetBkMode(TRANSPARENT);
  TRect clip(20, 5, 40, 25);
  // The text starts 5 pixels left of the rectangle, so clipping has to cut it on the left as well.
  canvas.dc().ExtTextOut(15, 8, ETO_OPAQUE | ETO_CLIPPED, &clip, "WWWWWWWW");
  EXPECT_EQ(::GetPixel(canvas.dc(), 20, 5), kRed);
  EXPECT_EQ(::GetPixel(canvas.dc(), 39, 24), kRed);
  auto box = canvas.DarkBounds();
  ASSERT_TRUE(box);
  // The red fill counts as dark too, so these limits hold for the fill and the letters together.
  EXPECT_GE(box->left, 20);
  EXPECT_LE(box->right, 40);
}

TEST(GdiText, AWidthPastSixteenBitsStaysAtTheLargest) {
  TextCanvas canvas;
  const std::string wide(20000, 'W');
  // The case needs a true width above 65535, which 20000 letters reach from 4 pixels each (80000).
  // The member function reports it whole.
  ASSERT_GT(canvas.dc().GetTextExtent(wide.c_str(), static_cast<int>(wide.size())).cx, 0xFFFF);
  // The global function packs the width into 16 bits. It has to stop at 65535, because wrapping
  // would turn 70000 into 4464.
  EXPECT_EQ(LOWORD(::GetTextExtent(canvas.dc(), wide.c_str(), static_cast<int>(wide.size()))), 0xFFFF);
  int stop = 40;
  EXPECT_EQ(canvas.dc().GetTabbedTextExtent(wide.c_str(), static_cast<int>(wide.size()), 1, &stop).cx, 0xFFFF);
}

TEST(GdiText, TabsExpandToStopsFromTheTabOrigin) {
  TextCanvas canvas;
  int b = canvas.dc().GetTextExtent("b", 1).cx;
  int stop = 40;
  EXPECT_EQ(canvas.dc().GetTabbedTextExtent("a\tb", 3, 1, &stop).cx, 40 + b);
  // A single stop repeats at its own distance, so the second tab goes on from 40 to 80.
  EXPECT_EQ(canvas.dc().GetTabbedTextExtent("\t\tb", 3, 1, &stop).cx, 80 + b);
  // Without stops a tab goes to the next multiple of eight average character widths.
  int eight = 8 * canvas.Metrics().tmAveCharWidth;
  EXPECT_EQ(canvas.dc().GetTabbedTextExtent("\tb", 2, 0, nullptr).cx, eight + b);

  // Drawn from x = 10 with the origin at 0, the text after the tab starts at 40.
  canvas.dc().SetBkMode(TRANSPARENT);
  TSize drawn;
  canvas.dc().TabbedTextOut(TPoint(10, 5), "\tI", 2, 1, &stop, 0, drawn);
  // The stop lies 40 pixels from the tab origin, but the drawn width counts from x = 10, which
  // leaves 30 for the tab.
  EXPECT_EQ(drawn.cx, 30 + canvas.dc().GetTextExtent("I", 1).cx);
  auto box = canvas.DarkBounds();
  ASSERT_TRUE(box);
  EXPECT_GE(box->left, 40);
  EXPECT_LT(box->left, 44);
}

TEST(GdiText, DrawTextPlacesMeasuresAndUnderlinesMnemonics) {
  TextCanvas canvas;
  TRect measure(0, 0, 0, 0);
  // DT_CALCRECT sets the rectangle and draws nothing, and the ampersand only marks the mnemonic,
  // so the width is that of "File".
  int height = canvas.dc().DrawText("&File", -1, measure, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(height, canvas.Metrics().tmHeight);
  EXPECT_EQ(measure.Width(), canvas.dc().GetTextExtent("File", 4).cx);

  TRect lines(0, 0, 200, 0);
  // A carriage return with its line feed is one break, so the text has three lines, not four.
  EXPECT_EQ(canvas.dc().DrawText("one\r\ntwo\nthree", -1, lines, DT_CALCRECT), 3 * canvas.Metrics().tmHeight);

  canvas.dc().SetBkMode(TRANSPARENT);
  TRect box(0, 0, 200, 60);
  // DT_VCENTER works only together with DT_SINGLELINE. The canvas is still white here because the
  // calls before only measured.
  canvas.dc().DrawText("Kolvi", -1, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  auto dark = canvas.DarkBounds();
  ASSERT_TRUE(dark);
  int middleX = (dark->left + dark->right) / 2, middleY = (dark->top + dark->bottom) / 2;
  EXPECT_NEAR(middleX, 100, 3);
  // The cell is centred, not the ink: "Kolvi" has no descenders, so its dark pixels may sit a
  // little off the middle.
  EXPECT_NEAR(middleY, 30, 4);
}

TEST(GdiText, BytesShowAsUtf8OrWindows1252) {
  TextCanvas canvas;
  const char* ansi = "Caf\xE9";
  const char* utf8 = "Caf\xC3\xA9";
  // A lone 0xE9 is not valid UTF-8 and is read as Windows-1252, giving the same letter as the
  // two-byte form.
  EXPECT_EQ(canvas.dc().GetTextExtent(ansi, 4).cx, canvas.dc().GetTextExtent(utf8, 5).cx);
  // Rules out that both forms measure alike merely because the accented letter was dropped.
  EXPECT_GT(canvas.dc().GetTextExtent(ansi, 4).cx, canvas.dc().GetTextExtent("Caf", 3).cx);
  // The first byte of a UTF-8 character alone, after a complete one, measures as nothing.
  EXPECT_EQ(canvas.dc().GetTextExtent("\xC3\xA9\xC3", 3).cx, canvas.dc().GetTextExtent("\xC3\xA9", 2).cx);
  // The euro sign of Windows-1252 is 0x80.
  EXPECT_EQ(canvas.dc().GetTextExtent("\x80", 1).cx, canvas.dc().GetTextExtent("\xE2\x82\xAC", 3).cx);
}

}  // namespace
