// The framework's device contexts. A TDC remembers the objects its selections replaced and puts
// them back when it goes, so that the program's own fonts, brushes and pens can be deleted.
#pragma once

#include "platform/framework/color.h"
#include "platform/framework/gdi_objects.h"
#include "platform/framework/geometry.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_paint.h"

// The base never releases handle_, so a derived class that obtains a handle must give it back
// itself. Selections made through these methods are recorded; one made directly on the raw handle
// is not.
class TDC {
 public:
  // Borrows a DC that someone else releases.
  explicit TDC(HDC handle);
  // A copy would share the handle and the recorded originals, and two destructors would then act
  // on one DC.
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;
  virtual ~TDC();
  // Lets a TDC stand where GDI wants an HDC, as the source does in BitBlt. Ownership doesn't move
  // with the handle.
  operator HDC() const { return handle_; }
  HDC GetHDC() const { return handle_; }

  // The DC refers to the object and holds no copy of it, so restore or select another before the
  // object is deleted.
  void SelectObject(const TFont& font);
  void SelectObject(const TBrush& brush);
  void SelectObject(const TPen& pen);
  // GDI takes a bitmap just in a memory DC, and in one DC at a time; otherwise the selection fails
  // and nothing is recorded.
  void SelectObject(const TBitmap& bitmap);
  void SelectStockObject(int index);
  void RestoreFont();
  void RestoreBrush();
  void RestorePen();
  void RestoreBitmap();
  void RestoreObjects();

  // The colour and mode setters answer the previous value. A caller that needs it back must keep
  // it, since RestoreObjects covers selected objects and not colours, modes or origins.
  TColor SetTextColor(TColor color) { return ::SetTextColor(handle_, color); }
  TColor GetTextColor() const { return ::GetTextColor(handle_); }
  TColor SetBkColor(TColor color) { return ::SetBkColor(handle_, color); }
  TColor GetBkColor() const { return ::GetBkColor(handle_); }
  int SetBkMode(int mode) { return ::SetBkMode(handle_, mode); }
  int SetROP2(int mode) { return ::SetROP2(handle_, mode); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(handle_, align); }
  // With the default mapping, an origin of (10, 20) makes logical (0, 0) land on device (10, 20).
  // A non-null old receives the previous origin.
  bool SetViewportOrg(const TPoint& origin, TPoint* old = nullptr) { return ::SetViewportOrgEx(handle_, origin.x, origin.y, old); }
  // This shifts the other way: with (10, 20), logical (10, 20) lands on the viewport origin.
  bool SetWindowOrg(const TPoint& origin, TPoint* old = nullptr) { return ::SetWindowOrgEx(handle_, origin.x, origin.y, old); }
  bool SetBrushOrg(const TPoint& origin, TPoint* old = nullptr) { return ::SetBrushOrgEx(handle_, origin.x, origin.y, old); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(handle_, index); }

  int SaveDC() { return ::SaveDC(handle_); }
  // The default of -1 undoes the latest SaveDC. The saved state includes the selected objects, but
  // the recorded originals here don't change.
  bool RestoreDC(int savedLevel = -1) { return ::RestoreDC(handle_, savedLevel); }
  // Clipping can only shrink this way; save the DC first to get the wider region back.
  int IntersectClipRect(const TRect& rect) { return ::IntersectClipRect(handle_, rect.left, rect.top, rect.right, rect.bottom); }
  int ExcludeClipRect(const TRect& rect) { return ::ExcludeClipRect(handle_, rect.left, rect.top, rect.right, rect.bottom); }
  // Null removes the clipping region. GDI works with a copy, so the caller still owns the region.
  int SelectClipRgn(HRGN region) { return ::SelectClipRgn(handle_, region); }
  int GetClipBox(TRect& box) const { return ::GetClipBox(handle_, &box); }
  bool PtVisible(const TPoint& point) const { return ::PtVisible(handle_, point.x, point.y); }
  bool RectVisible(const TRect& rect) const { return ::RectVisible(handle_, &rect); }

  bool TextOut(int x, int y, const char* text, int count = -1) { return ::TextOut(handle_, x, y, text, count); }
  bool TextOut(const TPoint& p, const char* text, int count = -1) { return TextOut(p.x, p.y, text, count); }
  bool ExtTextOut(int x, int y, UINT options, const TRect* rect, const char* text, int count = -1, const int* dx = nullptr);
  bool ExtTextOut(const TPoint& p, UINT options, const TRect* rect, const char* text, int count = -1, const int* dx = nullptr) {
    return ExtTextOut(p.x, p.y, options, rect, text, count, dx);
  }
  // The extent of what was drawn goes into size.
  bool TabbedTextOut(const TPoint& p, const char* text, int count, int tabCount, const int* tabStops, int tabOrigin, TSize& size);
  // With DT_CALCRECT in format nothing is drawn and rect receives the size needed, which is why it
  // isn't const.
  int DrawText(const char* text, int count, TRect& rect, UINT format = 0) { return ::DrawText(handle_, text, count, &rect, format); }
  TSize GetTextExtent(const char* text, int count) const;
  TSize GetTabbedTextExtent(const char* text, int count, int tabCount, const int* tabStops) const;
  bool GetTextMetrics(TEXTMETRIC& metrics) const { return ::GetTextMetrics(handle_, &metrics); }

  // The right and bottom edges lie outside the fill: (0, 0, 10, 5) covers columns 0 to 9 and rows
  // 0 to 4.
  bool FillRect(const TRect& rect, const TBrush& brush) { return ::FillRect(handle_, &rect, brush); }
  bool FrameRect(const TRect& rect, const TBrush& brush) { return ::FrameRect(handle_, &rect, brush); }
  // A second call with the same rectangle brings the old pixels back; DrawFocusRect behaves
  // likewise.
  bool InvertRect(const TRect& rect) { return ::InvertRect(handle_, &rect); }
  bool DrawFocusRect(const TRect& rect) { return ::DrawFocusRect(handle_, &rect); }
  // The selected pen draws the outline and the selected brush fills it, so both must be chosen
  // beforehand.
  bool Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(handle_, left, top, right, bottom); }
  bool Rectangle(const TRect& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
  bool Ellipse(const TRect& rect) { return ::Ellipse(handle_, rect.left, rect.top, rect.right, rect.bottom); }
  bool MoveTo(int x, int y) { return ::MoveToEx(handle_, x, y, nullptr); }
  bool MoveTo(const TPoint& p) { return MoveTo(p.x, p.y); }
  // The line starts at the current position, leaves out its end point and makes that point the new
  // position, so chained calls join up.
  bool LineTo(int x, int y) { return ::LineTo(handle_, x, y); }
  bool LineTo(const TPoint& p) { return LineTo(p.x, p.y); }
  bool Polyline(const TPoint* points, int count) { return ::Polyline(handle_, points, count); }
  bool Polygon(const TPoint* points, int count) { return ::Polygon(handle_, points, count); }
  TColor GetPixel(int x, int y) const { return ::GetPixel(handle_, x, y); }
  TColor SetPixel(int x, int y, TColor color) { return ::SetPixel(handle_, x, y, color); }
  bool DrawIcon(int x, int y, const TIcon& icon) { return ::DrawIcon(handle_, x, y, icon); }

  // Paints with the selected brush; the last two coordinates are a width and a height, not a
  // corner.
  bool PatBlt(int x, int y, int width, int height, DWORD rop = PATCOPY) { return ::PatBlt(handle_, x, y, width, height, rop); }
  bool PatBlt(const TRect& rect, DWORD rop = PATCOPY) { return PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), rop); }
  bool BitBlt(int x, int y, int width, int height, const TDC& source, int sx, int sy, DWORD rop = SRCCOPY) {
    return ::BitBlt(handle_, x, y, width, height, source, sx, sy, rop);
  }
  // The size comes from dest alone: (10, 20, 42, 36) copies 32 by 16 pixels starting at from.
  bool BitBlt(const TRect& dest, const TDC& source, const TPoint& from, DWORD rop = SRCCOPY) {
    return BitBlt(dest.left, dest.top, dest.Width(), dest.Height(), source, from.x, from.y, rop);
  }
  // Both rectangles give a size here, so the picture is scaled when they differ.
  bool StretchBlt(const TRect& dest, const TDC& source, const TRect& from, DWORD rop = SRCCOPY) {
    return ::StretchBlt(handle_, dest.left, dest.top, dest.Width(), dest.Height(), source, from.left, from.top,
                        from.Width(), from.Height(), rop);
  }

 protected:
  // For derived classes, which call Attach in the constructor body; until then the handle is null.
  TDC() = default;
  // Neither releases an earlier handle nor clears the recorded originals, so it belongs before the
  // first selection.
  void Attach(HDC handle) { handle_ = handle; }

 private:
  HDC handle_ = nullptr;
  // Null in these four slots means that no recorded selection is waiting to be undone.
  HFONT originalFont_ = nullptr;
  HBRUSH originalBrush_ = nullptr;
  HPEN originalPen_ = nullptr;
  HBITMAP originalBitmap_ = nullptr;
};

// The client area of a window, outside WM_PAINT; what it draws shows at once.
class TClientDC : public TDC {
 public:
  explicit TClientDC(HWND hwnd);
  ~TClientDC() override;

 private:
  // ReleaseDC needs the window as well as the DC.
  HWND hwnd_;
};

// The whole window, its frame and scroll bars included.
class TWindowDC : public TDC {
 public:
  explicit TWindowDC(HWND hwnd);
  ~TWindowDC() override;

 private:
  HWND hwnd_;
};

// The whole screen: what it draws lies over every window of the program.
class TScreenDC : public TDC {
 public:
  TScreenDC();
  ~TScreenDC() override;
};

// BeginPaint and EndPaint for WM_PAINT; Ps holds the paint rectangle and the erase flag.
class TPaintDC : public TDC {
 public:
  // Belongs in the handling of WM_PAINT, since BeginPaint also validates the update region.
  explicit TPaintDC(HWND hwnd);
  ~TPaintDC() override;
  // Filled by BeginPaint and handed back to EndPaint, so leave it unchanged while the object
  // lives.
  PAINTSTRUCT Ps;

 private:
  HWND hwnd_;
};

// A DC over a bitmap (at first a 1 x 1 monochrome one), compatible with another DC or the screen.
class TMemoryDC : public TDC {
 public:
  TMemoryDC();
  // Create a colour bitmap from the compatible DC, not from this one: while the monochrome bitmap
  // is selected, a bitmap made compatible with this DC is monochrome too.
  explicit TMemoryDC(const TDC& compatible);
  ~TMemoryDC() override;
};
