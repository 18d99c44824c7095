#include "platform/win/dialog_units.h"

#include <algorithm>
#include <cstring>

#include "platform/win/win_dialog.h"

namespace {

const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kLetterCount = 52;

struct LetterMetrics {
  int lettersWidth = 0;  // of the 52 letters together
  int height = 0;
};

LetterMetrics LetterMetricsOf(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT old = SelectObject(dc, font ? font : ToFont(GetStockObject(SYSTEM_FONT)));
  SIZE size;
  GetTextExtentPoint(dc, kLetters, kLetterCount, &size);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return LetterMetrics{static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

int BaseXOf(const LetterMetrics& m) { return (m.lettersWidth / 26 + 1) / 2; }

HFONT CreateDialogFontOfPixels(const char* face, int pixels) {
  return CreateFont(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

}  // namespace

DialogUnits DialogUnitsOfFont(HFONT font) {
  LetterMetrics m = LetterMetricsOf(font);
  DialogUnits units;
  units.baseX = BaseXOf(m);
  units.baseY = m.height;
  return units;
}

HFONT CreateDialogFont(const char* face, int pointSize) {
  HDC dc = CreateCompatibleDC(nullptr);
  int pixels = std::max(1, MulDiv(pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72));
  DeleteDC(dc);
  // Templates are laid out for a face whose letters average no wider than the dialog unit says.
  // The substitute face rounds down to the same unit while its letters are wider, and then every
  // label outgrows its control; one pixel smaller it keeps the unit and fits. Never smaller than that.
  HFONT font = CreateDialogFontOfPixels(face, pixels);
  LetterMetrics m = LetterMetricsOf(font);
  if (pixels > 1 && m.lettersWidth > kLetterCount * BaseXOf(m)) {
    DeleteObject(font);
    font = CreateDialogFontOfPixels(face, pixels - 1);
  }
  return font;
}

LONG GetDialogBaseUnits() {
  static const DialogUnits units = DialogUnitsOfFont(nullptr);
  return MAKELONG(static_cast<WORD>(units.baseX), static_cast<WORD>(units.baseY));
}
