/*
 * Wraps the Win32 calls that create, query and free fonts, brushes, pens, bitmaps, icons and
 * cursors. The GDI constructors store what a create call returns through SetHandle, or pass a
 * ready handle to the base together with its ownership flag. The base destructor then frees the
 * owned handles. Icons and cursors carry their own handle and flag, and have their own
 * destructors.
 */
#include "platform/framework/gdi_objects.h"

#include <cstring>

#include "platform/framework/dc.h"

// A failed create call leaves a null handle, which is skipped, as is a borrowed one. An owned
// object must be out of every DC before this runs, because DeleteObject fails on an object that is
// still selected.
TGdiObject::~TGdiObject() {
  if (handle_ && shouldDelete_) DeleteObject(handle_);
}

TFont::TFont(const char* faceName, int height, int width, int escapement, int orientation, int weight,
             BYTE pitchAndFamily, BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision,
             BYTE clipPrecision, BYTE quality) {
  // CreateFont takes its arguments in another order than this constructor: pitchAndFamily comes
  // first among the BYTE parameters here but goes after quality there. They share one type, so the
  // compiler would not notice a swap.
  SetHandle(ToGdiObject(CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                   charSet, outputPrecision, clipPrecision, quality, pitchAndFamily, faceName)));
}

TFont::TFont(const LOGFONT& logFont) { SetHandle(ToGdiObject(CreateFontIndirect(&logFont))); }

TFont::TFont(HFONT handle, TAutoDelete autoDelete) : TGdiObject(ToGdiObject(handle), autoDelete) {}

bool TFont::GetObject(LOGFONT& logFont) const {
  // The call returns the number of bytes it stored, so a full structure means success; a null
  // handle gives false.
  return ::GetObject(GetHandle(), sizeof(logFont), &logFont) == static_cast<int>(sizeof(logFont));
}

TEXTMETRIC TFont::GetTextMetrics() const {
  // Text metrics can be read only from a DC that has the font selected, so a temporary memory DC
  // stands in for a window.
  TMemoryDC dc;
  dc.SelectObject(*this);
  TEXTMETRIC metrics;
  dc.GetTextMetrics(metrics);
  return metrics;
}

// Each call builds a memory DC and measures again, so keep the result when it is needed in a loop.
int TFont::GetHeight() const { return GetTextMetrics().tmHeight; }
int TFont::GetAveWidth() const { return GetTextMetrics().tmAveCharWidth; }

TBrush::TBrush(COLORREF color) { SetHandle(ToGdiObject(CreateSolidBrush(color))); }
TBrush::TBrush(COLORREF color, int hatchStyle) { SetHandle(ToGdiObject(CreateHatchBrush(hatchStyle, color))); }
TBrush::TBrush(const TBitmap& pattern) { SetHandle(ToGdiObject(CreatePatternBrush(pattern))); }
TBrush::TBrush(const LOGBRUSH& logBrush) { SetHandle(ToGdiObject(CreateBrushIndirect(&logBrush))); }
TBrush::TBrush(HBRUSH handle, TAutoDelete autoDelete) : TGdiObject(ToGdiObject(handle), autoDelete) {}

bool TBrush::GetObject(LOGBRUSH& logBrush) const {
  return ::GetObject(GetHandle(), sizeof(logBrush), &logBrush) == static_cast<int>(sizeof(logBrush));
}

// CreatePen wants style, width, colour, the reverse of the parameters here.
TPen::TPen(COLORREF color, int width, int style) { SetHandle(ToGdiObject(CreatePen(style, width, color))); }
TPen::TPen(const LOGPEN& logPen) { SetHandle(ToGdiObject(CreatePenIndirect(&logPen))); }
TPen::TPen(HPEN handle, TAutoDelete autoDelete) : TGdiObject(ToGdiObject(handle), autoDelete) {}

bool TPen::GetObject(LOGPEN& logPen) const {
  return ::GetObject(GetHandle(), sizeof(logPen), &logPen) == static_cast<int>(sizeof(logPen));
}

TBitmap::TBitmap(HINSTANCE instance, TResId resId) { SetHandle(ToGdiObject(LoadBitmap(instance, resId))); }
TBitmap::TBitmap(int width, int height, BYTE planes, BYTE bitsPerPixel, const void* bits) {
  SetHandle(ToGdiObject(CreateBitmap(width, height, planes, bitsPerPixel, bits)));
}
TBitmap::TBitmap(const TDC& dc, int width, int height) {
  SetHandle(ToGdiObject(CreateCompatibleBitmap(dc, width, height)));
}
TBitmap::TBitmap(HBITMAP handle, TAutoDelete autoDelete) : TGdiObject(ToGdiObject(handle), autoDelete) {}

bool TBitmap::GetObject(BITMAP& bitmap) const {
  return ::GetObject(GetHandle(), sizeof(bitmap), &bitmap) == static_cast<int>(sizeof(bitmap));
}

int TBitmap::Width() const {
  BITMAP info;
  // An invalid bitmap reports a width of 0.
  return GetObject(info) ? info.bmWidth : 0;
}

int TBitmap::Height() const {
  BITMAP info;
  return GetObject(info) ? info.bmHeight : 0;
}

TIcon::TIcon(HINSTANCE instance, TResId resId) : handle_(LoadIcon(instance, resId)), shouldDelete_(true) {}
TIcon::TIcon(HICON handle, TAutoDelete autoDelete) : handle_(handle), shouldDelete_(autoDelete == AutoDelete) {}
TIcon::~TIcon() {
  if (handle_ && shouldDelete_) DestroyIcon(handle_);
}

TCursor::TCursor(HINSTANCE instance, TResId resId) : handle_(LoadCursor(instance, resId)), shouldDelete_(true) {}
TCursor::TCursor(HCURSOR handle, TAutoDelete autoDelete) : handle_(handle), shouldDelete_(autoDelete == AutoDelete) {}
TCursor::~TCursor() {
  if (handle_ && shouldDelete_) DestroyCursor(handle_);
}
