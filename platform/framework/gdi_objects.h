// The framework's GDI objects: each owns its handle (unless made over a borrowed one) and
// deletes it when it goes.
#pragma once

#include "platform/framework/color.h"
#include "platform/framework/geometry.h"
#include "platform/framework/res_id.h"
#include "platform/win/win_cursor.h"
#include "platform/win/win_gdi.h"

// Says who frees a handle passed to a constructor. The default there is NoAutoDelete, so the
// caller must keep the handle alive as long as the object and free it afterwards.
enum TAutoDelete { NoAutoDelete, AutoDelete };

// Base that holds one handle and the flag that says whether to delete it. The destructor is
// virtual, so deleting through a base pointer also works.
class TGdiObject {
 public:
  // A copy would delete the same handle a second time, so copying is forbidden; pass these objects
  // by reference.
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
  virtual ~TGdiObject();
  HGDIOBJ GetHandle() const { return handle_; }
  // Constructors report no error when Windows fails to create the object; this is how a caller
  // finds out.
  bool IsValid() const { return handle_ != nullptr; }

 protected:
  TGdiObject() = default;
  TGdiObject(HGDIOBJ handle, TAutoDelete autoDelete) : handle_(handle), shouldDelete_(autoDelete == AutoDelete) {}
  // Takes ownership but does not free a handle already held, so call it once, from a constructor
  // that started with the null handle.
  void SetHandle(HGDIOBJ handle) { handle_ = handle; shouldDelete_ = true; }

 private:
  HGDIOBJ handle_ = nullptr;
  bool shouldDelete_ = true;
};

class TFont : public TGdiObject {
 public:
  // A positive height is the cell height, a negative one the character height, and 0 lets Windows
  // choose a default.
  TFont(const char* faceName, int height = 0, int width = 0, int escapement = 0, int orientation = 0,
        int weight = FW_NORMAL, BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE, BYTE italic = 0,
        BYTE underline = 0, BYTE strikeOut = 0, BYTE charSet = DEFAULT_CHARSET,
        BYTE outputPrecision = OUT_DEFAULT_PRECIS, BYTE clipPrecision = CLIP_DEFAULT_PRECIS,
        BYTE quality = DEFAULT_QUALITY);
  explicit TFont(const LOGFONT& logFont);
  TFont(HFONT handle, TAutoDelete autoDelete = NoAutoDelete);
  // Lends the handle: it stays valid only while this object lives.
  operator HFONT() const { return ToFont(GetHandle()); }
  bool GetObject(LOGFONT& logFont) const;
  // The font's cell height and average character width, measured on the screen.
  int GetHeight() const;
  int GetAveWidth() const;
  TEXTMETRIC GetTextMetrics() const;
};

class TBrush : public TGdiObject {
 public:
  explicit TBrush(COLORREF color);
  TBrush(COLORREF color, int hatchStyle);
  // TBitmap is defined further down, so the parameter declares the class by name.
  explicit TBrush(const class TBitmap& pattern);
  explicit TBrush(const LOGBRUSH& logBrush);
  TBrush(HBRUSH handle, TAutoDelete autoDelete = NoAutoDelete);
  operator HBRUSH() const { return ToBrush(GetHandle()); }
  bool GetObject(LOGBRUSH& logBrush) const;
};

class TPen : public TGdiObject {
 public:
  // With a width above 1, the dashed and dotted styles of CreatePen come out solid.
  explicit TPen(COLORREF color, int width = 1, int style = PS_SOLID);
  explicit TPen(const LOGPEN& logPen);
  TPen(HPEN handle, TAutoDelete autoDelete = NoAutoDelete);
  operator HPEN() const { return ToPen(GetHandle()); }
  bool GetObject(LOGPEN& logPen) const;
};

class TBitmap : public TGdiObject {
 public:
  // A bitmap of the program's resources.
  TBitmap(HINSTANCE instance, TResId resId);
  // The defaults make a monochrome bitmap, and null bits leave its pixels undefined.
  TBitmap(int width, int height, BYTE planes = 1, BYTE bitsPerPixel = 1, const void* bits = nullptr);
  // A bitmap that suits the DC, as CreateCompatibleBitmap makes it.
  TBitmap(const class TDC& dc, int width, int height);
  TBitmap(HBITMAP handle, TAutoDelete autoDelete = NoAutoDelete);
  operator HBITMAP() const { return ToBitmap(GetHandle()); }
  bool GetObject(BITMAP& bitmap) const;
  int Width() const;
  int Height() const;
  // Asks Windows twice, once per dimension; an invalid bitmap gives 0 by 0.
  TSize Size() const { return TSize(Width(), Height()); }
};

// Icons and cursors are not GDI objects but own their handles the same way.
class TIcon {
 public:
  TIcon(HINSTANCE instance, TResId resId);
  TIcon(HICON handle, TAutoDelete autoDelete = NoAutoDelete);
  TIcon(const TIcon&) = delete;
  TIcon& operator=(const TIcon&) = delete;
  ~TIcon();
  operator HICON() const { return handle_; }
  bool IsValid() const { return handle_ != nullptr; }

 private:
  // Neither member has a default, so every constructor must set both.
  HICON handle_;
  bool shouldDelete_;
};

class TCursor {
 public:
  TCursor(HINSTANCE instance, TResId resId);
  TCursor(HCURSOR handle, TAutoDelete autoDelete = NoAutoDelete);
  TCursor(const TCursor&) = delete;
  TCursor& operator=(const TCursor&) = delete;
  ~TCursor();
  operator HCURSOR() const { return handle_; }
  bool IsValid() const { return handle_ != nullptr; }

 private:
  // Held under the same rule as in TIcon: the destructor reads both members.
  HCURSOR handle_;
  bool shouldDelete_;
};
