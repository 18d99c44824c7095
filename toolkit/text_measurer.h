// How the text editor learns the width of a run of text: the tab-expanded width of the bytes
// from a line's start, with tab stops at every multiple of the tab width. The window measures
// with its font; tests inject a fixed advance so that layouts do not depend on the machine's
// fonts.
#pragma once

#include "platform/win/windows.h"

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The width in pixels of count bytes that start at the origin of the tab stops.
  virtual int Width(const char* text, int count, int tabWidth) const = 0;
};

// Measures with the font selected into a device context. The result is a full int, so that a
// long line is never measured modulo 65536 pixels.
class DcTextMeasurer : public TextMeasurer {
 public:
  explicit DcTextMeasurer(HDC dc) : dc(dc) {}
  int Width(const char* text, int count, int tabWidth) const override;

 private:
  HDC dc;
};

// Every byte but a tab is the same number of pixels wide.
class FixedAdvanceMeasurer : public TextMeasurer {
 public:
  explicit FixedAdvanceMeasurer(int advance) : advance(advance) {}
  int Width(const char* text, int count, int tabWidth) const override;

 private:
  int advance;
};

// The next tab stop after x (a multiple of the tab width; x + 1 when the width is not positive).
int NextTabStop(int x, int tabWidth);
