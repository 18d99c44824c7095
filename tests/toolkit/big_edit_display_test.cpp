/*
 * Checks how the editor lays out, scrolls and paints its text. Layout tests use the fixed advance
 * of 8 pixels a byte, so their pixel positions can be worked out by hand, while the paint tests
 * turn it off and look at captured pixels. Shown reads back the lines as the editor broke them,
 * and HasInk searches one horizontal strip of a capture. The paint tests call UpdateWindow before
 * a capture, so that the pending paint is done by then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/input_test_hook.h"
#include "tests/support/screenshot.h"
#include "tests/toolkit/big_edit_fixture.h"

namespace {

std::string Lines(int count, const char* prefix = "line ") {
  std::string text;
  for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "\r\n";
  return text;
}

// Reads each line as the editor wrapped it, so a wrapped line keeps the blank it broke at while CR
// LF pairs are left out.
std::vector<std::string> Shown(const BigEditFixture& f) {
  std::vector<std::string> lines;
  const std::string text = f.Text();
  for (long i = 0; i < f.edit->GetLineCount(); ++i)
    lines.push_back(text.substr(static_cast<std::size_t>(f.edit->LineStart(i)), static_cast<std::size_t>(f.edit->LineLength(i))));
  return lines;
}

TEST(BigEditDisplay, WrapsAtTheWindowWidthAndMarksQuotedContinuations) {
  EditSetup setup;
  setup.widthChars = 12;
  BigEditFixture f("aaaa bbbb cccc dddd\r\n> quoted text that wraps\r\n\r\nend\r\n", setup);
  // With 12 bytes a line, "aaaa bbbb cccc" needs 14 and breaks after "bbbb "; "> quoted text"
  // needs 13 and breaks after "quoted ".
  EXPECT_EQ(Shown(f), (std::vector<std::string>{"aaaa bbbb ", "cccc dddd", "> quoted ", "text that ", "wraps", "", "end"}));
  EXPECT_FALSE(f.edit->IsQuotedLine(1));
  EXPECT_TRUE(f.edit->IsQuotedLine(3));
  EXPECT_TRUE(f.edit->IsQuotedLine(4));
  EXPECT_FALSE(f.edit->IsQuotedLine(5));

  f.edit->SetWordWrap(false);
  EXPECT_EQ(f.edit->GetLineCount(), 4);
  // Without wrapping, the quoted line is the widest, with 24 bytes.
  EXPECT_EQ(f.edit->GetWidestLine(), 24 * kEditAdvance);
}

TEST(BigEditDisplay, OffsetsPositionsAndColumnsFromX) {
  BigEditFixture f("first line\r\n\tab\r\nx\r\n");
  struct Case {
    long offset;
    long line;
    int column;
  };
  // Lines start at 0, 12 and 17. Offset 400 lies past the text and is clamped to the last line's
  // end, so it cannot be turned back into the same offset and is left out of the round trip.
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {5, 0, 5}, {12, 1, 0}, {14, 1, 2}, {17, 2, 0}, {18, 2, 1}, {400, 2, 1}}) {
    const EditPos p = f.edit->PositionFromOffset(c.offset);
    EXPECT_EQ(p.line, c.line) << c.offset;
    EXPECT_EQ(p.column, c.column) << c.offset;
    if (c.offset < 20) {
      EXPECT_EQ(f.edit->OffsetFromPosition(p), c.offset);
    }
  }
  // A pointer left of a byte's middle is before it.
  EXPECT_EQ(f.edit->ColumnFromX(0, 0), 0);
  // A byte is 8 pixels wide: x = 4 still gives column 0 and x = 5 gives column 1.
  EXPECT_EQ(f.edit->ColumnFromX(0, 4), 0);
  EXPECT_EQ(f.edit->ColumnFromX(0, 5), 1);
  EXPECT_EQ(f.edit->ColumnFromX(0, 8 * kEditAdvance + 3), 8);
  EXPECT_EQ(f.edit->ColumnFromX(0, 1000), 10);
  const int tab = f.edit->GetTabWidth();
  EXPECT_EQ(f.edit->ColumnFromX(1, tab / 2 - 1), 0);
  EXPECT_EQ(f.edit->ColumnFromX(1, tab + 1), 1);
  EXPECT_EQ(f.edit->ColumnFromX(1, tab + kEditAdvance + 3), 2);
  EXPECT_EQ(f.edit->ColumnFromX(1, tab + kEditAdvance + 5), 3);

  const int h = f.edit->GetLineHeight();
  const int m = f.edit->GetMargin();
  // PositionFromPoint takes client coordinates, so the margin is added here; ColumnFromX counts
  // from the start of the text.
  EditPos p = f.edit->PositionFromPoint(TPoint(m + tab / 2 - 1, h + 1));
  EXPECT_EQ(p.line, 1);
  EXPECT_EQ(p.column, 0) << "inside the tab";
  p = f.edit->PositionFromPoint(TPoint(m + 3 * kEditAdvance, 2 * h + 2));
  EXPECT_EQ(p.line, 2);
  EXPECT_EQ(p.column, 1);
  p = f.edit->PositionFromPoint(TPoint(0, 9 * h));
  EXPECT_EQ(p.line, 2) << "below the last line: its end";
  EXPECT_EQ(p.column, 1);
}

struct ScrollCase {
  const char* name;
  int vk;
  bool ctrl;
  long top;
  int x;
};

TEST(BigEditDisplay, ReadOnlyKeysScrollTheView) {
  EditSetup setup;
  setup.readOnly = true;
  setup.wordWrap = false;
  setup.widthChars = 20;
  setup.shownLines = 10;
  std::string text = std::string(60, 'w') + "\r\n" + Lines(99);
  BigEditFixture f(text, setup);
  ASSERT_EQ(f.edit->GetLineCount(), 100);
  // The widest line has 60 bytes and the window shows 20, so the view can move 40 * 8 = 320
  // pixels.
  const int widestScroll = 60 * kEditAdvance - 20 * kEditAdvance;
  // Each key from a view at top 50, scrolled 16 pixels right.
  const std::vector<ScrollCase> cases = {
      {"Down", VK_DOWN, false, 51, 16},
      {"Up", VK_UP, false, 49, 16},
      {"Page Down", VK_NEXT, false, 59, 16},
      {"Page Up", VK_PRIOR, false, 41, 16},
      {"Home", VK_HOME, false, 50, 0},
      {"Ctrl+Home", VK_HOME, true, 0, 16},
      {"End", VK_END, false, 50, widestScroll},
      {"Ctrl+End", VK_END, true, 90, 16},
  };
  for (const ScrollCase& c : cases) {
    f.edit->ScrollToLine(50);
    f.edit->ScrollToX(16);
    f.Key(c.vk, c.ctrl);
    EXPECT_EQ(f.edit->GetTopLine(), c.top) << c.name;
    EXPECT_EQ(f.edit->GetHorzScroll(), c.x) << c.name;
    EXPECT_EQ(f.edit->GetCaret().line, 0) << c.name << ": the caret stays";
  }
  f.edit->ScrollToX(16);
  f.Key(VK_LEFT);
  const int horzStep = 16 - f.edit->GetHorzScroll();
  EXPECT_GT(horzStep, 0);
  f.Key(VK_RIGHT);
  EXPECT_EQ(f.edit->GetHorzScroll(), 16);

  // Page Down: on until the last line is at the top, or with PageDownMode only until it shows.
  f.edit->ScrollToLine(85);
  f.Key(VK_NEXT);
  // 85 + 9 = 94; the next page would reach 103 and stops at 99, the last line.
  EXPECT_EQ(f.edit->GetTopLine(), 94);
  f.Key(VK_NEXT);
  EXPECT_EQ(f.edit->GetTopLine(), 99);
  SetIntParam(Setting::ArticlePageDownMode, 1);
  f.edit->ScrollToLine(85);
  f.Key(VK_NEXT);
  EXPECT_EQ(f.edit->GetTopLine(), 94);
  f.Key(VK_NEXT);
  EXPECT_EQ(f.edit->GetTopLine(), 94) << "the last line shows already";
}

TEST(BigEditDisplay, ScrollBarsShowPercent) {
  EditSetup setup;
  setup.wordWrap = false;
  // With 101 lines the top line runs from 0 to 100, so line number and percentage are the same.
  BigEditFixture f(Lines(101), setup);
  EXPECT_EQ(f.edit->GetScrollPos(SB_VERT), 0);
  f.edit->ScrollToLine(25);
  EXPECT_EQ(f.edit->GetScrollPos(SB_VERT), 25);
  f.edit->ScrollToLine(100);
  EXPECT_EQ(f.edit->GetScrollPos(SB_VERT), 100);
  f.edit->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50), 0);
  EXPECT_EQ(f.edit->GetTopLine(), 50);
  f.edit->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(f.edit->GetTopLine(), 49);
}

// Glyph edges are blended with the background, so ink is judged by its hue.
bool IsBlueInk(COLORREF c) { return GetBValue(c) - std::max(GetRValue(c), GetGValue(c)) > 80; }
// Full blue has a brightest channel of 255, so quoted ink does not count as black.
bool IsBlackInk(COLORREF c) { return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 100; }

// The pixels lie row by row, width to a row; top is included and bottom is not, so an empty strip
// has no ink.
template <class Test>
bool HasInk(const std::vector<COLORREF>& pixels, int width, int top, int bottom, Test isInk) {
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < width; ++x)
      if (isInk(pixels[static_cast<std::size_t>(y * width + x)])) return true;
  return false;
}

TEST(BigEditDisplay, PaintsQuotedLinesInTheirColourAndNothingBelowTheText) {
  EditSetup setup;
  setup.fixedAdvance = false;
  BigEditFixture f("plain words here\r\n> quoted words\r\n", setup);
  f.edit->Invalidate(false);
  f.edit->UpdateWindow();
  int width = 0;
  int height = 0;
  const std::vector<COLORREF> pixels = GrabClientPixels(*f.edit, &width, &height);
  const int h = f.edit->GetLineHeight();
  // Three lines of height are needed so that the strip below the two text lines is not empty.
  ASSERT_GE(height, 3 * h);
  EXPECT_TRUE(HasInk(pixels, width, 0, h, IsBlackInk));
  EXPECT_FALSE(HasInk(pixels, width, 0, h, IsBlueInk));
  EXPECT_TRUE(HasInk(pixels, width, h, 2 * h, IsBlueInk));
  EXPECT_FALSE(HasInk(pixels, width, h, 2 * h, IsBlackInk));
  EXPECT_FALSE(HasInk(pixels, width, 2 * h, height, IsBlackInk));
  EXPECT_FALSE(HasInk(pixels, width, 2 * h, height, IsBlueInk));
}

TEST(BigEditDisplay, PaintsTheSelectionOnlyWhereItHasText) {
  EditSetup setup;
  setup.fixedAdvance = false;
  BigEditFixture f("plain words here\r\n\r\n> quoted words\r\n", setup);
  // The selection runs from "words" on the first line, across the empty line at 18, to "> quo" on
  // the third.
  f.Select(6, 25);
  f.edit->UpdateWindow();
  SaveClientScreenshot(*f.edit, "big_edit_selection");
  int width = 0;
  int height = 0;
  const std::vector<COLORREF> pixels = GrabClientPixels(*f.edit, &width, &height);
  const int h = f.edit->GetLineHeight();
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const auto isHighlight = [&](COLORREF c) { return c == highlight; };
  EXPECT_TRUE(HasInk(pixels, width, 0, h, isHighlight));
  EXPECT_FALSE(HasInk(pixels, width, h, 2 * h, isHighlight)) << "an empty line shows no highlight";
  EXPECT_TRUE(HasInk(pixels, width, 2 * h, 3 * h, isHighlight));
  EXPECT_FALSE(HasInk(pixels, width, 3 * h, height, isHighlight));

  // Without the focus the selection is not shown.
  f.host->focusTarget = nullptr;
  f.host->SetFocus();
  f.edit->UpdateWindow();
  const std::vector<COLORREF> unfocused = GrabClientPixels(*f.edit, &width, &height);
  EXPECT_FALSE(HasInk(unfocused, width, 0, height, isHighlight));
}

TEST(BigEditDisplay, ResizingRewrapsAndKeepsTheCaretOnItsText) {
  EditSetup setup;
  setup.widthChars = 10;
  BigEditFixture f("one two three four five six\r\n", setup);
  EXPECT_EQ(f.edit->GetLineCount(), 3);
  // The blank a line breaks at may hang over the width: "three four " has 11 bytes in a line of
  // 10.
  EXPECT_EQ(Shown(f), (std::vector<std::string>{"one two ", "three four ", "five six"}));
  f.edit->SelectRange(14, 0);  // before "four"
  EXPECT_EQ(f.edit->GetCaret().line, 1);
  const TRect outer = f.edit->GetWindowRect();
  // Twenty more bytes make room for 30, so all 27 fit on one line.
  f.edit->MoveWindow(0, 0, outer.Width() + 20 * kEditAdvance, outer.Height(), true);
  f.Pump();
  EXPECT_EQ(f.edit->GetLineCount(), 1);
  EXPECT_EQ(f.CaretOffset(), 14);
  EXPECT_EQ(f.edit->GetCaret().line, 0);
}

}  // namespace
