#include "platform/win/dialog_units.h"

#include <cstring>

#include "platform/win/win_dialog.h"

DialogUnits DialogUnitsOfFont(HFONT font) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT old = SelectObject(dc, font ? font : ToFont(GetStockObject(SYSTEM_FONT)));
  SIZE size;
  GetTextExtentPoint(dc, kLetters, static_cast<int>(std::strlen(kLetters)), &size);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  DialogUnits units;
  units.baseX = (size.cx / 26 + 1) / 2;
  units.baseY = metrics.tmHeight;
  return units;
}

HFONT CreateDialogFont(const char* face, int pointSize) {
  HDC dc = CreateCompatibleDC(nullptr);
  int height = -MulDiv(pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
  DeleteDC(dc);
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

LONG GetDialogBaseUnits() {
  static const DialogUnits units = DialogUnitsOfFont(nullptr);
  return MAKELONG(static_cast<WORD>(units.baseX), static_cast<WORD>(units.baseY));
}
