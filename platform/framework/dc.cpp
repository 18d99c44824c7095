/*
 * Wraps a device context handle and keeps the first font, brush, pen and bitmap that its
 * selections displaced. The restore methods select those originals back and empty their slots. The
 * derived classes obtain a handle in their constructors and, in their destructors, restore before
 * they release or delete it, because the base destructor runs too late for that.
 */
#include "platform/framework/dc.h"

#include <string>

TDC::TDC(HDC handle) : handle_(handle) {}

TDC::~TDC() { RestoreObjects(); }

void TDC::SelectObject(const TFont& font) {
  HFONT old = ::SelectObject(handle_, static_cast<HFONT>(font));
  // Selecting font A and then font B records the DC's first font on the first call; the second
  // call returns A, which isn't kept. A failed selection returns null and leaves the slot alone.
  if (old && !originalFont_) originalFont_ = old;
}

void TDC::SelectObject(const TBrush& brush) {
  HBRUSH old = ::SelectObject(handle_, static_cast<HBRUSH>(brush));
  if (old && !originalBrush_) originalBrush_ = old;
}

void TDC::SelectObject(const TPen& pen) {
  HPEN old = ::SelectObject(handle_, static_cast<HPEN>(pen));
  if (old && !originalPen_) originalPen_ = old;
}

void TDC::SelectObject(const TBitmap& bitmap) {
  HBITMAP old = ::SelectObject(handle_, static_cast<HBITMAP>(bitmap));
  if (old && !originalBitmap_) originalBitmap_ = old;
}

void TDC::SelectStockObject(int index) {
  HGDIOBJ object = GetStockObject(index);
  HGDIOBJ old = ::SelectObject(handle_, object);
  if (!old) return;
  // The old handle carries no static type, so the kind of the new object tells which slot it
  // belongs in: GDI replaces like with like.
  switch (GetObjectType(object)) {
    case OBJ_FONT: if (!originalFont_) originalFont_ = ToFont(old); break;
    case OBJ_BRUSH: if (!originalBrush_) originalBrush_ = ToBrush(old); break;
    case OBJ_PEN: if (!originalPen_) originalPen_ = ToPen(old); break;
    default: break;
  }
}

void TDC::RestoreFont() {
  if (originalFont_) ::SelectObject(handle_, originalFont_);
  // The empty slot makes a second restore do nothing and lets the next selection record an
  // original afresh.
  originalFont_ = nullptr;
}

void TDC::RestoreBrush() {
  if (originalBrush_) ::SelectObject(handle_, originalBrush_);
  originalBrush_ = nullptr;
}

void TDC::RestorePen() {
  if (originalPen_) ::SelectObject(handle_, originalPen_);
  originalPen_ = nullptr;
}

void TDC::RestoreBitmap() {
  if (originalBitmap_) ::SelectObject(handle_, originalBitmap_);
  originalBitmap_ = nullptr;
}

void TDC::RestoreObjects() {
  RestoreFont();
  RestoreBrush();
  RestorePen();
  RestoreBitmap();
}

bool TDC::ExtTextOut(int x, int y, UINT options, const TRect* rect, const char* text, int count, const int* dx) {
  // A negative count means null-terminated text. Null text gives length 0, which still allows a
  // call that just fills the rectangle.
  UINT length = text ? static_cast<UINT>(count < 0 ? std::char_traits<char>::length(text) : static_cast<std::size_t>(count)) : 0;
  return ::ExtTextOut(handle_, x, y, options, rect, text, length, dx);
}

bool TDC::TabbedTextOut(const TPoint& p, const char* text, int count, int tabCount, const int* tabStops, int tabOrigin,
                        TSize& size) {
  LONG extent = ::TabbedTextOut(handle_, p.x, p.y, text, count, tabCount, tabStops, tabOrigin);
  // The extent packs both sizes: 0x0010002A means 42 wide and 16 high.
  size = TSize(LOWORD(static_cast<DWORD>(extent)), HIWORD(static_cast<DWORD>(extent)));
  return true;
}

TSize TDC::GetTextExtent(const char* text, int count) const {
  SIZE size;
  if (!::GetTextExtentPoint(handle_, text, count, &size)) return TSize();
  return size;
}

TSize TDC::GetTabbedTextExtent(const char* text, int count, int tabCount, const int* tabStops) const {
  DWORD extent = ::GetTabbedTextExtent(handle_, text, count, tabCount, tabStops);
  return TSize(LOWORD(extent), HIWORD(extent));
}

TClientDC::TClientDC(HWND hwnd) : hwnd_(hwnd) { Attach(GetDC(hwnd)); }
TClientDC::~TClientDC() {
  // This empties the slots, so the base destructor won't select into the handle once it is
  // released.
  RestoreObjects();
  ReleaseDC(hwnd_, GetHDC());
}

TWindowDC::TWindowDC(HWND hwnd) : hwnd_(hwnd) { Attach(GetWindowDC(hwnd)); }
TWindowDC::~TWindowDC() {
  RestoreObjects();
  ReleaseDC(hwnd_, GetHDC());
}

TScreenDC::TScreenDC() { Attach(GetDC(nullptr)); }
TScreenDC::~TScreenDC() {
  RestoreObjects();
  ReleaseDC(nullptr, GetHDC());
}

TPaintDC::TPaintDC(HWND hwnd) : hwnd_(hwnd) { Attach(BeginPaint(hwnd, &Ps)); }
TPaintDC::~TPaintDC() {
  RestoreObjects();
  EndPaint(hwnd_, &Ps);
}

TMemoryDC::TMemoryDC() { Attach(CreateCompatibleDC(nullptr)); }
TMemoryDC::TMemoryDC(const TDC& compatible) { Attach(CreateCompatibleDC(compatible)); }
TMemoryDC::~TMemoryDC() {
  RestoreObjects();
  DeleteDC(GetHDC());
}
