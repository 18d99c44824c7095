// Dialog units of a font: the pixels of four horizontal and of eight vertical units.
#pragma once

#include "platform/win/windows.h"

struct DialogUnits {
  int baseX = 0;  // the font's average character width
  int baseY = 0;  // the font's character height
  int ToPixelsX(int units) const { return MulDiv(units, baseX, 4); }
  int ToPixelsY(int units) const { return MulDiv(units, baseY, 8); }
  RECT ToPixels(const RECT& units) const {
    return RECT{ToPixelsX(units.left), ToPixelsY(units.top), ToPixelsX(units.right), ToPixelsY(units.bottom)};
  }
};

// The average width is that of the 52 ASCII letters, rounded, and the height is tmHeight.
DialogUnits DialogUnitsOfFont(HFONT font);
// A dialog template's font: the face at the point size for the screen.
HFONT CreateDialogFont(const char* face, int pointSize);
