// Device contexts: their table, memory DCs over bitmaps, selected objects, attributes, origins,
// clipping and saved states.
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <unordered_map>

#include "platform/win/gdi_internal.h"

namespace {

// Allocated once and not freed, so lookups during static destruction at exit still find a live
// map.
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& Contexts() {
  static auto* contexts = new std::unordered_map<HDC, std::unique_ptr<DeviceContext>>();
  return *contexts;
}

// Stands for no clip where a region is needed to cut from: device coordinates from -32768 to 32767
// both ways.
const QRect kEverywhere(-32768, -32768, 65536, 65536);

// A memory DC draws on whatever bitmap is selected into it.
class BitmapTarget : public DcTarget {
 public:
  // The target refers back to the DC that owns it and looks the bitmap up by handle at each call,
  // so selecting another bitmap needs no change here. The DC must stay at one address while its
  // target lives.
  explicit BitmapTarget(DeviceContext& dc) : dc_(dc) {}
  QImage* Image() override {
    BitmapObject* bitmap = FindBitmap(dc_.bitmap);
    return bitmap ? bitmap->image.get() : nullptr;
  }
  QPaintDevice* Device() override { return Image(); }
  void Geometry(QPoint& origin, QRegion& visible) override {
    origin = QPoint(0, 0);
    QImage* image = Image();
    visible = image ? QRegion(image->rect()) : QRegion();
  }
  // Whatever was drawn on a monochrome bitmap becomes black or white.
  void Changed(const QRect& deviceRect) override {
    BitmapObject* bitmap = FindBitmap(dc_.bitmap);
    if (!bitmap || !bitmap->monochrome) return;
    QRect r = deviceRect & bitmap->image->rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(bitmap->image->scanLine(y));
      // The grey value decides at 128: pure red weighs 87 and turns black, yellow weighs 215 and
      // turns white.
      for (int x = r.left(); x <= r.right(); ++x) line[x] = qGray(line[x]) >= 128 ? 0xFFFFFFFF : 0xFF000000;
    }
  }
  bool IsMonochrome() const override {
    BitmapObject* bitmap = FindBitmap(dc_.bitmap);
    return !bitmap || bitmap->monochrome;
  }

 private:
  DeviceContext& dc_;
};

// Each copy of a state counts as a holder of its font, brush and pen, and must be given up with
// ReleaseState.
void RetainState(const DcState& state) {
  RetainGdiObject(ToGdiObject(state.font));
  RetainGdiObject(ToGdiObject(state.brush));
  RetainGdiObject(ToGdiObject(state.pen));
}

void ReleaseState(const DcState& state) {
  ReleaseGdiObject(ToGdiObject(state.font));
  ReleaseGdiObject(ToGdiObject(state.brush));
  ReleaseGdiObject(ToGdiObject(state.pen));
}

void InitState(DcState& state) {
  state.font = ToFont(GetStockObject(SYSTEM_FONT));
  state.brush = ToBrush(GetStockObject(WHITE_BRUSH));
  state.pen = ToPen(GetStockObject(BLACK_PEN));
}

HDC Register(std::unique_ptr<DeviceContext> dc) {
  // The handle is the context's address, so it must be read before the move empties the pointer.
  HDC handle = reinterpret_cast<HDC>(dc.get());
  InitState(dc->state);
  Contexts()[handle] = std::move(dc);
  return handle;
}

QRect ToQRect(int left, int top, int right, int bottom) {
  // Windows rectangles leave out right and bottom while QRect's two points are both inside: 0, 0,
  // 10, 5 becomes columns 0 to 9 and rows 0 to 4.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Classifies what can really be drawn on, rather than the region the caller just set.
int ClipKind(DeviceContext& dc) {
  QRegion clip = EffectiveClip(dc);
  if (clip.isEmpty()) return NULLREGION;
  return clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Stores a new region instead of changing the old one, because saved states may share the old one
// through their pointer and must keep it as it was.
void SetClip(DeviceContext& dc, QRegion clip) { dc.state.clip = std::make_shared<const QRegion>(std::move(clip)); }

const QRegion& CurrentClipOrEverywhere(DeviceContext& dc) {
  static const QRegion everywhere(kEverywhere);
  return dc.state.clip ? *dc.state.clip : everywhere;
}

}  // namespace

DcTarget::~DcTarget() = default;
void DcTarget::Changed(const QRect&) {}
QPoint DcTarget::Origin() {
  QPoint origin;
  QRegion visible;
  Geometry(origin, visible);
  return origin;
}
bool DcTarget::IsMonochrome() const { return false; }
int DcTarget::LogPixels() const { return 96; }
bool DcTarget::DeletedByDeleteDC() const { return false; }

DcState::DcState() = default;
DcState::DcState(const DcState& other) = default;
DcState& DcState::operator=(const DcState& other) = default;
DcState::~DcState() = default;
DeviceContext::DeviceContext() = default;
DeviceContext::~DeviceContext() = default;

DeviceContext* FindDC(HDC handle) {
  auto it = Contexts().find(handle);
  return it == Contexts().end() ? nullptr : it->second.get();
}

HDC CreateTargetDC(std::shared_ptr<DcTarget> target, HWND window, const QRegion* systemClip) {
  auto dc = std::make_unique<DeviceContext>();
  dc->target = std::move(target);
  dc->window = window;
  if (systemClip) dc->systemClip = std::make_unique<QRegion>(*systemClip);
  return Register(std::move(dc));
}

void DestroyTargetDC(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return;
  for (const DcState& saved : dc->saved) ReleaseState(saved);
  ReleaseState(dc->state);
  if (dc->memory) {
    // Clearing the mark lets the bitmap be selected into another DC. The DC's hold goes before its
    // default bitmap is deleted, since that may be the very bitmap still selected.
    if (BitmapObject* bitmap = FindBitmap(dc->bitmap)) bitmap->selectedInto = nullptr;
    ReleaseGdiObject(ToGdiObject(dc->bitmap));
    DeleteObject(dc->defaultBitmap);
  }
  Contexts().erase(handle);
}

// The argument has no effect: the new DC starts with its own 1 by 1 monochrome bitmap. A
// compatible bitmap asked from it before a colour bitmap is selected is therefore monochrome too.
HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_unique<DeviceContext>();
  DeviceContext& ref = *dc;
  dc->memory = true;
  dc->target = std::make_shared<BitmapTarget>(ref);
  dc->defaultBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
  dc->bitmap = dc->defaultBitmap;
  RetainGdiObject(ToGdiObject(dc->bitmap));
  // Register has not run yet, so the mark uses the address that Register will turn into the
  // handle; SelectObject later compares the two.
  FindBitmap(dc->bitmap)->selectedInto = reinterpret_cast<HDC>(dc.get());
  return Register(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || (!dc->memory && !dc->target->DeletedByDeleteDC())) return FALSE;
  DestroyTargetDC(handle);
  return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || width <= 0 || height <= 0) return nullptr;
  if (dc->target->IsMonochrome()) return CreateBitmap(width, height, 1, 1, nullptr);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  return CreateBitmapFromImage(image, BitmapDepth::Colour);
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle) {
  DeviceContext* dc = FindDC(handle);
  GdiObject* object = FindGdiObject(objectHandle);
  if (!dc || !object || object->deletePending) return nullptr;
  auto swap = [&](auto& slot) {
    using H = std::remove_reference_t<decltype(slot)>;
    H old = slot;
    slot = reinterpret_cast<H>(objectHandle);
    // The new object is retained before the old one is released: when both are the same object,
    // its count does not touch zero in between.
    RetainGdiObject(objectHandle);
    ReleaseGdiObject(ToGdiObject(old));
    return ToGdiObject(old);
  };
  switch (object->kind) {
    case GdiKind::Font: return swap(dc->state.font);
    case GdiKind::Brush: return swap(dc->state.brush);
    case GdiKind::Pen: return swap(dc->state.pen);
    case GdiKind::Bitmap: {
      auto* bitmap = static_cast<BitmapObject*>(object);
      // A bitmap goes into memory DCs and into one DC at a time; the DC that already holds it may
      // select it again.
      if (!dc->memory || (bitmap->selectedInto && bitmap->selectedInto != handle)) return nullptr;
      HBITMAP old = dc->bitmap;
      // The old mark is cleared before the new one is set. In the other order, selecting the same
      // bitmap again would leave it unmarked.
      if (BitmapObject* previous = FindBitmap(old)) previous->selectedInto = nullptr;
      dc->bitmap = ToBitmap(objectHandle);
      bitmap->selectedInto = handle;
      RetainGdiObject(objectHandle);
      ReleaseGdiObject(ToGdiObject(old));
      return ToGdiObject(old);
    }
    case GdiKind::Region:
      // For a region the result is the clip's kind, a small number in a handle's type, and not an
      // object to select back.
      return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(SelectClipRgn(handle, reinterpret_cast<HRGN>(objectHandle))));
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_FONT: return ToGdiObject(dc->state.font);
    case OBJ_BRUSH: return ToGdiObject(dc->state.brush);
    case OBJ_PEN: return ToGdiObject(dc->state.pen);
    case OBJ_BITMAP: return ToGdiObject(dc->bitmap);
    default: return nullptr;
  }
}

int SelectClipRgn(HDC handle, HRGN regionHandle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return ERROR;
  if (!regionHandle) {
    dc->state.clip.reset();
  } else {
    RegionObject* region = FindRegion(regionHandle);
    if (!region) return ERROR;
    // The region is in device units; the DC keeps its own copy.
    SetClip(*dc, *region->region);
  }
  return ClipKind(*dc);
}

// The saved copy takes its own holds, so the objects it names outlast being deselected from the
// DC. The result is the 1-based level for RestoreDC, with 0 for failure. The selected bitmap is
// not part of the state.
int SaveDC(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  RetainState(dc->state);
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int savedLevel) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  int count = static_cast<int>(dc->saved.size());
  // Negative levels count back from the latest: with 3 states saved, -1 gives 3 + 1 - 1 = 3 and -3
  // gives 1. Level 0 and levels out of range fail before anything changes.
  int level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
  if (level < 1 || level > count) return FALSE;
  ReleaseState(dc->state);
  dc->state = dc->saved[static_cast<std::size_t>(level - 1)];
  // The restored state's own hold passes to the DC; the later saved states end.
  for (int i = level; i < count; ++i) ReleaseState(dc->saved[static_cast<std::size_t>(i)]);
  // The restored level leaves the stack as well. Restoring level 2 of 4 copies index 1, releases
  // indexes 2 and 3 and keeps one saved state.
  dc->saved.resize(static_cast<std::size_t>(level - 1));
  return TRUE;
}

#define KOLVI_DC_ATTRIBUTE(Setter, Getter, Type, field, fallback) \
  Type Setter(HDC handle, Type value) {                           \
    DeviceContext* dc = FindDC(handle);                           \
    if (!dc) return fallback;                                     \
    Type old = dc->state.field;                                   \
    dc->state.field = value;                                      \
    return old;                                                   \
  }                                                               \
  Type Getter(HDC handle) {                                       \
    DeviceContext* dc = FindDC(handle);                           \
    return dc ? dc->state.field : fallback;                       \
  }
KOLVI_DC_ATTRIBUTE(SetTextColor, GetTextColor, COLORREF, textColor, CLR_INVALID)
KOLVI_DC_ATTRIBUTE(SetBkColor, GetBkColor, COLORREF, bkColor, CLR_INVALID)
KOLVI_DC_ATTRIBUTE(SetTextAlign, GetTextAlign, UINT, textAlign, 0)
#undef KOLVI_DC_ATTRIBUTE

int SetBkMode(HDC handle, int mode) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->state.bkMode;
  dc->state.bkMode = mode;
  return old;
}

int GetBkMode(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  return dc ? dc->state.bkMode : 0;
}

int SetROP2(HDC handle, int mode) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  int old = dc->state.rop2;
  dc->state.rop2 = mode;
  return old;
}

int GetROP2(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  return dc ? dc->state.rop2 : 0;
}

namespace {
// One body for the origins and the pen position; the pointer to member picks which. The old point
// is written out before the change, and old may be null.
BOOL SetPoint(HDC handle, POINT DcState::*field, int x, int y, bool relative, POINT* old) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  POINT& p = dc->state.*field;
  if (old) *old = p;
  p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}
BOOL GetPoint(HDC handle, POINT DcState::*field, POINT* out) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !out) return FALSE;
  *out = dc->state.*field;
  return TRUE;
}
}  // namespace

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old) { return SetPoint(dc, &DcState::viewportOrg, x, y, false, old); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old) { return SetPoint(dc, &DcState::viewportOrg, dx, dy, true, old); }
BOOL GetViewportOrgEx(HDC dc, POINT* origin) { return GetPoint(dc, &DcState::viewportOrg, origin); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old) { return SetPoint(dc, &DcState::windowOrg, x, y, false, old); }
BOOL GetWindowOrgEx(HDC dc, POINT* origin) { return GetPoint(dc, &DcState::windowOrg, origin); }
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* old) { return SetPoint(dc, &DcState::brushOrg, x, y, false, old); }
BOOL MoveToEx(HDC dc, int x, int y, POINT* old) { return SetPoint(dc, &DcState::position, x, y, false, old); }
BOOL GetCurrentPositionEx(HDC dc, POINT* position) { return GetPoint(dc, &DcState::position, position); }

DWORD MoveTo(HDC dc, int x, int y) {
  POINT old;
  if (!MoveToEx(dc, x, y, &old)) return 0;
  // Packs the old point with x in the low word and y in the high word, cut to 16 bits each: (3, 5)
  // gives 5 * 65536 + 3 = 327683.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(old.x), static_cast<WORD>(old.y)));
}

namespace {
// Logical to device within the DC's own coordinates (without the target's origin).
QPoint ViewportShift(const DcState& state) {
  // The mapping is a plain shift without scaling. With the window origin at 100 and the viewport
  // origin at 10 the shift is -90, so logical 120 lands on device 30.
  return QPoint(state.viewportOrg.x - state.windowOrg.x, state.viewportOrg.y - state.windowOrg.y);
}
}  // namespace

BOOL LPtoDP(HDC handle, POINT* points, int count) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !points) return FALSE;
  QPoint shift = ViewportShift(dc->state);
  for (int i = 0; i < count; ++i) points[i] = POINT{points[i].x + shift.x(), points[i].y + shift.y()};
  return TRUE;
}

BOOL DPtoLP(HDC handle, POINT* points, int count) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !points) return FALSE;
  QPoint shift = ViewportShift(dc->state);
  for (int i = 0; i < count; ++i) points[i] = POINT{points[i].x - shift.x(), points[i].y - shift.y()};
  return TRUE;
}

// The full way from logical coordinates to pixels of the target's device. Painting, clip tests and
// direct pixel access add it; GetClipBox subtracts it.
QPoint DeviceOffset(DeviceContext& dc) { return dc.target->Origin() + ViewportShift(dc.state); }

QPoint BrushPhase(DeviceContext& dc) {
  // The brush origin is in device units but painters are already shifted by ViewportShift, so the
  // shift is taken off: with origin 0 and shift 10 the phase is -10, which the painter puts back
  // at 0.
  return QPoint(dc.state.brushOrg.x, dc.state.brushOrg.y) - ViewportShift(dc.state);
}

namespace {
// The DC's clip region lives in the DC's device units, which start at the target's origin.
QRegion ClipInTarget(DeviceContext& dc, const QPoint& origin) {
  return dc.state.clip ? dc.state.clip->translated(origin) : QRegion(kEverywhere);
}
}  // namespace

// Intersects three regions in target coordinates: what the target shows, the system clip and the
// program's clip. The last two are stored from the DC's corner and are moved by the origin at each
// call, so they follow a target that moves.
QRegion EffectiveClip(DeviceContext& dc) {
  QPoint origin;
  QRegion visible;
  dc.target->Geometry(origin, visible);
  if (dc.systemClip) visible &= dc.systemClip->translated(origin);
  if (dc.state.clip) visible &= ClipInTarget(dc, origin);
  return visible;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return ERROR;
  QRect r = ToQRect(left, top, right, bottom).translated(ViewportShift(dc->state));
  // Works in the DC's device units, where the clip is stored. Without a clip it starts from the
  // everywhere region, so the rectangle itself becomes the clip.
  SetClip(*dc, CurrentClipOrEverywhere(*dc).intersected(r));
  return ClipKind(*dc);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return ERROR;
  QRect r = ToQRect(left, top, right, bottom).translated(ViewportShift(dc->state));
  SetClip(*dc, CurrentClipOrEverywhere(*dc).subtracted(r));
  return ClipKind(*dc);
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return ERROR;
  if (dc->state.clip) SetClip(*dc, dc->state.clip->translated(dx, dy));
  return ClipKind(*dc);
}

int GetClipBox(HDC handle, RECT* box) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !box) return ERROR;
  QRegion clip = EffectiveClip(*dc);
  if (clip.isEmpty()) {
    *box = RECT{};
    return NULLREGION;
  }
  // Taken back to logical units; 1 is added below because QRect's right and bottom are inside the
  // rectangle.
  QRect r = clip.boundingRect().translated(-DeviceOffset(*dc));
  *box = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL PtVisible(HDC handle, int x, int y) {
  DeviceContext* dc = FindDC(handle);
  return dc && EffectiveClip(*dc).contains(QPoint(x, y) + DeviceOffset(*dc));
}

BOOL RectVisible(HDC handle, const RECT* rect) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return FALSE;
  return EffectiveClip(*dc).intersects(ToQRect(rect->left, rect->top, rect->right, rect->bottom).translated(DeviceOffset(*dc)));
}

int GetDeviceCaps(HDC handle, int index) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  QPaintDevice* device = dc->target->Device();
  switch (index) {
    case HORZRES: return device ? device->width() : 0;
    case VERTRES: return device ? device->height() : 0;
    case BITSPIXEL: return dc->target->IsMonochrome() ? 1 : 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return dc->target->LogPixels();
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    default: return 0;
  }
}

// Readies a painter that takes logical coordinates. False means that there is nothing to draw on,
// and the painter is then not active.
bool OpenPainter(DeviceContext& dc, QPainter& painter) {
  QPaintDevice* device = dc.target->Device();
  if (!device) return false;
  QRegion clip = EffectiveClip(dc);
  if (clip.isEmpty()) return false;
  if (!painter.begin(device)) return false;
  // The clip is in target pixels and setClipRegion reads it through the current transform, so it
  // must be set before the translation.
  painter.setClipRegion(clip);
  painter.translate(DeviceOffset(dc));
  return true;
}

void NoteDrawn(DeviceContext& dc, const QRect& logicalBounds) {
  // Drawing stayed inside the clip, so the target may be told of more than changed: working the
  // clip out again for each drawing call would cost more than showing the pixels.
  QRect device = logicalBounds.translated(DeviceOffset(dc));
  // The painter must have ended by now: a monochrome bitmap's target rewrites the pixels in
  // Changed.
  if (!device.isEmpty()) dc.target->Changed(device);
}

FontObject& CurrentFont(DeviceContext& dc) {
  FontObject* font = FindFont(dc.state.font);
  return font ? *font : *FindFont(ToFont(GetStockObject(SYSTEM_FONT)));
}
