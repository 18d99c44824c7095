// What printed messages are laid out on: the printer's DC with the printer font, or in the tests a
// stand-in that measures every character alike; and where on the page the text goes.
#pragma once

#include <memory>

#include "platform/framework/geometry.h"

class TFont;
class TPrintDC;

// Device units of one page of printed messages.
struct PrintGeometry {
  int left = 0, top = 0, right = 0, bottom = 0;
  int lineHeight = 1;
  int linesPerPage = 0;
  int tabWidth = 1;
};

class PrintCanvas {
 public:
  virtual ~PrintCanvas() = default;
  // Called before each page is drawn.
  virtual void BeginPage() {}
  // Widths and drawing with tabs expanded to the multiples of tabWidth from the tab origin.
  virtual int TabbedWidth(const char* text, int count, int tabWidth) = 0;
  virtual void TabbedText(int x, int y, const char* text, int count, int tabWidth, int tabOrigin) = 0;
  virtual int TextWidth(const char* text) = 0;
  // The text ends at x.
  virtual void RightAlignedText(int x, int y, const char* text) = 0;
  // The rectangle is filled behind the text and nothing is drawn outside it.
  virtual void OpaqueClippedText(const TRect& clip, const char* text) = 0;
};

// The printer's DC in the printer font of the settings.
class DCPrintCanvas : public PrintCanvas {
 public:
  explicit DCPrintCanvas(TPrintDC& dc);
  ~DCPrintCanvas() override;
  // Margins of the settings on the page of that size, lines of the font, tabs of TabSpacing.
  PrintGeometry MeasurePage(TSize pageSize) const;

  void BeginPage() override;
  int TabbedWidth(const char* text, int count, int tabWidth) override;
  void TabbedText(int x, int y, const char* text, int count, int tabWidth, int tabOrigin) override;
  int TextWidth(const char* text) override;
  void RightAlignedText(int x, int y, const char* text) override;
  void OpaqueClippedText(const TRect& clip, const char* text) override;

 private:
  TPrintDC& dc;
  std::unique_ptr<TFont> font;
};

// Margins in hundredths of an inch on a page of the size and resolution, with the font's line
// height and average character width: the right and bottom margins never cross the left and top.
PrintGeometry PageGeometry(TSize pageSize, TSize dotsPerInch, int lineHeight, int averageCharWidth);
