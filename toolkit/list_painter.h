// Paints a ListBrowser's rows: creates the two row fonts from the settings, measures the row
// height and paints one row (background and focus frame here, the contents in a subclass).
#pragma once

#include <memory>

#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"
#include "platform/win/windows.h"

// A font from a FontStyle text setting for the DC; its colour goes into colour.
std::unique_ptr<TFont> CreateSettingFont(TDC& dc, int settingId, COLORREF& colour);

class ListPainter {
 public:
  ListPainter() = default;
  virtual ~ListPainter() = default;
  ListPainter(const ListPainter&) = delete;
  ListPainter& operator=(const ListPainter&) = delete;

  virtual void PaintRow(TDC& dc, long row, bool isFocusRow, bool isSelected, bool showHighlight, const TRect& rowRect,
                        const TRect& paintRect);
  // The row height in the low half, the normal font's average character width in the high half.
  virtual DWORD GetRowHeight(TDC& dc);
  virtual void PaintRowContents(TDC& dc, long row, bool isFocusRow, bool isSelected, bool showHighlight,
                                const TRect& rowRect, const TRect& paintRect);
  // May raise the row height (for icons taller than the text).
  virtual void AdjustRowHeight(TDC& dc, int& height, int normalHeight, int boldHeight);

 protected:
  std::unique_ptr<TFont> normalFont;
  std::unique_ptr<TFont> boldFont;
  COLORREF normalColor = 0;
  COLORREF boldColor = 0;
  short normalTextOffset = 0;
  short boldTextOffset = 0;
};
