// The GDI's objects and device contexts as the layer's own files see them. Internal to
// platform/*.cpp: the toolkit's classes are only named here, never included.
#pragma once

#include <memory>
#include <vector>

#include "platform/win/win_gdi.h"

class QColor;
class QFont;
class QImage;
class QPaintDevice;
class QPainter;
class QPoint;
class QRect;
class QRegion;
class QString;

enum class GdiKind { Font, Brush, Pen, Bitmap, Region };

struct GdiObject {
  explicit GdiObject(GdiKind k) : kind(k) {}
  virtual ~GdiObject();
  GdiKind kind;
  bool stock = false;
  int selections = 0;          // DCs and saved DC states that hold it
  bool deletePending = false;  // deleted while selected: goes when the last selection ends
};

struct FontObject : GdiObject {
  FontObject();
  ~FontObject() override;
  LOGFONT logFont;
  std::unique_ptr<QFont> font;
  TEXTMETRIC metrics;
};

struct BrushObject : GdiObject {
  BrushObject();
  ~BrushObject() override;
  LOGBRUSH logBrush;
  std::unique_ptr<QImage> pattern;  // 8 x 8 for BS_PATTERN
  bool monoPattern = false;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(GdiKind::Pen) {}
  LOGPEN logPen;
};

struct BitmapObject : GdiObject {
  BitmapObject();
  ~BitmapObject() override;
  std::unique_ptr<QImage> image;  // always 32-bit; a monochrome one holds only black and white
  bool monochrome = false;
  HDC selectedInto = nullptr;
};

struct RegionObject : GdiObject {
  RegionObject();
  ~RegionObject() override;
  std::unique_ptr<QRegion> region;
};

GdiObject* FindGdiObject(HGDIOBJ handle);
FontObject* FindFont(HFONT handle);
BrushObject* FindBrush(HBRUSH handle);
PenObject* FindPen(HPEN handle);
BitmapObject* FindBitmap(HBITMAP handle);
RegionObject* FindRegion(HRGN handle);
HGDIOBJ RegisterGdiObject(std::unique_ptr<GdiObject> object);
template <class H>
H RegisterGdiObjectAs(std::unique_ptr<GdiObject> object) {
  return reinterpret_cast<H>(RegisterGdiObject(std::move(object)));
}
// Selection counts keep deleted objects alive while a DC still holds them.
void RetainGdiObject(HGDIOBJ handle);
void ReleaseGdiObject(HGDIOBJ handle);

// A bitmap over a copy of the image. Detect makes it monochrome when it holds only black and
// white, as loaded masks do.
enum class BitmapDepth { Monochrome, Colour, Detect };
HBITMAP CreateBitmapFromImage(const QImage& image, BitmapDepth depth);

// A picture of the system's (OBM_ ids), or null for an id it does not have.
HBITMAP MakeSystemBitmap(WORD id);

QColor ToQColor(COLORREF color);
COLORREF FromQColor(const QColor& color);
// The toolkit's colour value of a COLORREF in a 32-bit image, and back.
unsigned int ToPixel(COLORREF color);
COLORREF FromPixel(unsigned int pixel);

// What a DC draws on: a window's part of a screen surface, a bitmap, a printer page.
class DcTarget {
 public:
  virtual ~DcTarget();
  // The device's pixels, or null for a device that has none to read (a printer).
  virtual QImage* Image() = 0;
  virtual QPaintDevice* Device() = 0;
  // The device position of the DC's (0, 0) and the device area it may touch, as they are now.
  virtual void Geometry(QPoint& origin, QRegion& visible) = 0;
  // The origin alone, which a window finds without working out what of it is visible.
  virtual QPoint Origin();
  // The DC drew inside this device rectangle.
  virtual void Changed(const QRect& deviceRect);
  virtual bool IsMonochrome() const;
  virtual int LogPixels() const;
  // Whether DeleteDC ends the DC (a printer's); window DCs go with ReleaseDC.
  virtual bool DeletedByDeleteDC() const;
};

struct DcState {
  DcState();
  DcState(const DcState& other);
  DcState& operator=(const DcState& other);
  ~DcState();
  HFONT font = nullptr;
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = 0;
  POINT position;
  POINT viewportOrg;
  POINT windowOrg;
  POINT brushOrg;
  std::shared_ptr<const QRegion> clip;  // device coordinates; none = no clip region
};

struct DeviceContext {
  DeviceContext();
  ~DeviceContext();
  std::shared_ptr<DcTarget> target;
  bool memory = false;
  HBITMAP bitmap = nullptr;  // a memory DC's selected bitmap
  HBITMAP defaultBitmap = nullptr;
  HWND window = nullptr;
  std::unique_ptr<QRegion> systemClip;  // a paint DC's update region, device coordinates
  DcState state;
  std::vector<DcState> saved;
};

DeviceContext* FindDC(HDC handle);
// A DC over a target; the window layer makes its window and paint DCs with it.
HDC CreateTargetDC(std::shared_ptr<DcTarget> target, HWND window, const QRegion* systemClip);
void DestroyTargetDC(HDC handle);

// Device offset of logical (0, 0).
QPoint DeviceOffset(DeviceContext& dc);
// The logical point where brush patterns start, from the DC's brush origin.
QPoint BrushPhase(DeviceContext& dc);
// The device area drawing may touch now: the target's visible part, the update region of a paint
// DC and the DC's clip region.
QRegion EffectiveClip(DeviceContext& dc);
// Opens the painter on the DC's device, clipped, translated to logical coordinates; false when
// nothing would show.
bool OpenPainter(DeviceContext& dc, QPainter& painter);
// Tells the target which logical rectangle was drawn (the pixels it changed are inside).
void NoteDrawn(DeviceContext& dc, const QRect& logicalBounds);
// The font to draw with: the selected one, the system font when none is.
FontObject& CurrentFont(DeviceContext& dc);
// Paints a text in the painter's font and pen as DrawText lays it out in the box (its line
// breaks, one cell height apart, the format's alignment, tabs and prefixes), so that a control
// painting itself shows exactly the lines that DrawText measured for it.
void PaintTextLines(QPainter& painter, const QRect& box, const QString& text, UINT format);
