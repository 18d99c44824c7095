// GDI objects: the handle table, brushes, pens, bitmaps, regions and the stock objects.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/win/gdi_internal.h"
#include "platform/win/image_resources.h"
#include "platform/win/win_sys_params.h"

namespace {

// Never destroyed: objects may still be released while the program exits, after the toolkit.
std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>>& Objects() {
  static auto* objects = new std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>>();
  return *objects;
}

// The kind is compared before the cast, so a pen's handle passed as a brush gives null instead of
// a wrong object.
template <class T>
T* FindAs(HGDIOBJ handle, GdiKind kind) {
  GdiObject* object = FindGdiObject(handle);
  return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

// The brush keeps its own copy of the pattern's pixels, so the bitmap behind it may be changed or
// deleted later.
HBRUSH MakeBrush(const LOGBRUSH& logBrush, const QImage* pattern) {
  auto brush = std::make_unique<BrushObject>();
  brush->logBrush = logBrush;
  if (pattern) {
    brush->pattern = std::make_unique<QImage>(pattern->copy(0, 0, 8, 8));
    if (brush->pattern->size() != QSize(8, 8)) {
      // A bitmap smaller than the pattern repeats inside it.
      QImage tiled(8, 8, QImage::Format_RGB32);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tiled.setPixel(x, y, pattern->pixel(x % pattern->width(), y % pattern->height()));
      *brush->pattern = tiled;
    }
  }
  return RegisterGdiObjectAs<HBRUSH>(std::move(brush));
}

// Needs 32-bit pixels, as it reads each one as a QRgb. The top byte is masked off because it holds
// no colour.
bool OnlyBlackAndWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      QRgb p = line[x] & 0xFFFFFF;
      if (p != 0 && p != 0xFFFFFF) return false;
    }
  }
  return true;
}

}  // namespace

// Virtual, so that erasing a table entry through the base pointer also frees the font, image or
// region of the derived object.
GdiObject::~GdiObject() = default;
FontObject::FontObject() : GdiObject(GdiKind::Font) {}
// Defined here and not in the header, which only names QFont: a unique_ptr needs the complete type
// to destroy it. The same holds for the image and region objects below.
FontObject::~FontObject() = default;
BrushObject::BrushObject() : GdiObject(GdiKind::Brush) {}
BrushObject::~BrushObject() = default;
BitmapObject::BitmapObject() : GdiObject(GdiKind::Bitmap) {}
BitmapObject::~BitmapObject() = default;
// Starts with an empty region, never a null pointer, so the region functions can use it without a
// check.
RegionObject::RegionObject() : GdiObject(GdiKind::Region), region(std::make_unique<QRegion>()) {}
RegionObject::~RegionObject() = default;

// The handle serves only as a key and is not dereferenced, so null or a handle that is not in the
// table gives null.
GdiObject* FindGdiObject(HGDIOBJ handle) {
  auto it = Objects().find(handle);
  return it == Objects().end() ? nullptr : it->second.get();
}

FontObject* FindFont(HFONT handle) { return FindAs<FontObject>(ToGdiObject(handle), GdiKind::Font); }

BrushObject* FindBrush(HBRUSH handle) {
  // A system colour index + 1 stands for that colour's brush, as class backgrounds use it.
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  // Handles made here are heap addresses, far above these small numbers. COLOR_WINDOW + 1 is 6,
  // for example, and leads to GetSysColorBrush(5); 0 stays a null handle.
  if (value >= 1 && value <= static_cast<std::uintptr_t>(COLOR_COUNT))
    handle = GetSysColorBrush(static_cast<int>(value) - 1);
  return FindAs<BrushObject>(ToGdiObject(handle), GdiKind::Brush);
}

PenObject* FindPen(HPEN handle) { return FindAs<PenObject>(ToGdiObject(handle), GdiKind::Pen); }
BitmapObject* FindBitmap(HBITMAP handle) { return FindAs<BitmapObject>(ToGdiObject(handle), GdiKind::Bitmap); }
RegionObject* FindRegion(HRGN handle) { return FindAs<RegionObject>(ToGdiObject(handle), GdiKind::Region); }

HGDIOBJ RegisterGdiObject(std::unique_ptr<GdiObject> object) {
  // The object's address is its handle, read before the move empties the pointer. The object
  // itself stays in place when the table grows, so the handle stays valid until the entry is
  // erased.
  HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(object.get());
  Objects()[handle] = std::move(object);
  return handle;
}

// Each call has to be matched by one ReleaseGdiObject, or a deleted object never leaves the table.
void RetainGdiObject(HGDIOBJ handle) {
  if (GdiObject* object = FindGdiObject(handle)) ++object->selections;
}

void ReleaseGdiObject(HGDIOBJ handle) {
  GdiObject* object = FindGdiObject(handle);
  if (!object) return;
  if (object->selections > 0) --object->selections;
  // The last release completes a deletion that DeleteObject put off; an object nobody deleted
  // stays in the table with no selections.
  if (object->selections == 0 && object->deletePending) Objects().erase(handle);
}

// Stock objects are refused, because GetStockObject goes on handing out the same handle. A
// selected object is only marked and the call still succeeds; its handle can be found until the
// last release.
BOOL DeleteObject(HGDIOBJ handle) {
  GdiObject* object = FindGdiObject(handle);
  if (!object || object->stock) return FALSE;
  if (object->selections > 0) {
    object->deletePending = true;
    return TRUE;
  }
  Objects().erase(handle);
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  GdiObject* object = FindGdiObject(handle);
  if (!object) return 0;
  switch (object->kind) {
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Pen: return OBJ_PEN;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::Region: return OBJ_REGION;
  }
  return 0;
}

int GetObject(HGDIOBJ handle, int size, void* buffer) {
  GdiObject* object = FindGdiObject(handle);
  if (!object) return 0;
  auto copyOut = [&](const auto& value) {
    int n = static_cast<int>(sizeof(value));
    // Without a buffer the call only reports how many bytes the structure needs.
    if (!buffer) return n;
    // A smaller buffer receives just the beginning of the structure.
    n = std::min(n, size);
    std::memcpy(buffer, &value, static_cast<std::size_t>(std::max(n, 0)));
    return n;
  };
  switch (object->kind) {
    case GdiKind::Font: return copyOut(static_cast<FontObject*>(object)->logFont);
    case GdiKind::Brush: return copyOut(static_cast<BrushObject*>(object)->logBrush);
    case GdiKind::Pen: return copyOut(static_cast<PenObject*>(object)->logPen);
    case GdiKind::Bitmap: {
      auto* bitmap = static_cast<BitmapObject*>(object);
      BITMAP info;
      info.bmWidth = bitmap->image->width();
      info.bmHeight = bitmap->image->height();
      // The image is held in 32 bits in either case; a monochrome bitmap is reported as the
      // one-bit bitmap the caller knows.
      info.bmBitsPixel = bitmap->monochrome ? 1 : 32;
      // One-bit rows are rounded up to whole 16-bit words: a width of 17 gives 32 / 16 * 2 = 4
      // bytes.
      info.bmWidthBytes = bitmap->monochrome ? (info.bmWidth + 15) / 16 * 2 : info.bmWidth * 4;
      return copyOut(info);
    }
    // A region has no structure to copy out.
    case GdiKind::Region: return 0;
  }
  return 0;
}

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }
COLORREF FromQColor(const QColor& color) {
  return RGB(static_cast<BYTE>(color.red()), static_cast<BYTE>(color.green()), static_cast<BYTE>(color.blue()));
}
// The two orders differ: a COLORREF has red in its low byte, a QRgb has blue there. Red is
// 0x0000FF as a COLORREF and becomes 0xFFFF0000, with qRgb adding the opaque alpha.
unsigned int ToPixel(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }
COLORREF FromPixel(unsigned int pixel) {
  return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)), static_cast<BYTE>(qBlue(pixel)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH logBrush;
  // Keeps only the three colour bytes, dropping any flags in the top one.
  logBrush.lbColor = color & 0xFFFFFF;
  return MakeBrush(logBrush, nullptr);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  // Refused here, so a hatched brush in the table has a valid hatch number.
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  LOGBRUSH logBrush;
  logBrush.lbStyle = BS_HATCHED;
  logBrush.lbColor = color & 0xFFFFFF;
  logBrush.lbHatch = hatch;
  return MakeBrush(logBrush, nullptr);
}

HBRUSH CreatePatternBrush(HBITMAP bitmapHandle) {
  BitmapObject* bitmap = FindBitmap(bitmapHandle);
  if (!bitmap || bitmap->image->isNull()) return nullptr;
  LOGBRUSH logBrush;
  logBrush.lbStyle = BS_PATTERN;
  // Recorded for GetObject and for CreateBrushIndirect, which reads it back as a bitmap handle;
  // the brush itself holds a copy of the pixels.
  logBrush.lbHatch = reinterpret_cast<LPARAM>(bitmapHandle);
  HBRUSH handle = MakeBrush(logBrush, bitmap->image.get());
  FindBrush(handle)->monoPattern = bitmap->monochrome;
  return handle;
}

// lbHatch is read by style: a hatch number for BS_HATCHED, a bitmap handle for BS_PATTERN, and
// ignored otherwise. Going through the other creators gives the same checks as calling them
// directly.
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush) {
  if (!logBrush) return nullptr;
  switch (logBrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(logBrush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(logBrush->lbHatch), logBrush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(logBrush->lbHatch));
    case BS_NULL: {
      LOGBRUSH hollow;
      hollow.lbStyle = BS_NULL;
      return MakeBrush(hollow, nullptr);
    }
    default: return nullptr;
  }
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
  auto pen = std::make_unique<PenObject>();
  pen->logPen.lopnStyle = static_cast<UINT>(style);
  // A negative width becomes 0, which GDI takes as the thinnest line. Only x is used; a pen has no
  // separate height.
  pen->logPen.lopnWidth.x = std::max(width, 0);
  pen->logPen.lopnColor = color & 0xFFFFFF;
  return RegisterGdiObjectAs<HPEN>(std::move(pen));
}

HPEN CreatePenIndirect(const LOGPEN* logPen) {
  return logPen ? CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor) : nullptr;
}

HBITMAP CreateBitmapFromImage(const QImage& image, BitmapDepth depth) {
  auto bitmap = std::make_unique<BitmapObject>();
  // The fixed format lets the loops here and in OnlyBlackAndWhite read a row as an array of QRgb.
  bitmap->image = std::make_unique<QImage>(image.convertToFormat(QImage::Format_RGB32));
  if (depth == BitmapDepth::Monochrome) {
    QImage& pixels = *bitmap->image;
    for (int y = 0; y < pixels.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
      // Splits at middle grey by brightness, not by distance from black: pure red has a qGray of
      // 87 and turns black, yellow has 215 and turns white.
      for (int x = 0; x < pixels.width(); ++x) line[x] = qGray(line[x]) >= 128 ? 0xFFFFFFFF : 0xFF000000;
    }
  }
  // Looks at the converted pixels. Detect changes none of them; it only sets the flag when each
  // one is already black or white.
  bitmap->monochrome = depth == BitmapDepth::Monochrome || (depth == BitmapDepth::Detect && OnlyBlackAndWhite(*bitmap->image));
  return RegisterGdiObjectAs<HBITMAP>(std::move(bitmap));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  // Takes a single plane of 1 or 32 bits; other layouts give null.
  if (width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
  QImage image(width, height, QImage::Format_RGB32);
  // QImage leaves new pixels uninitialised, so a bitmap made without bits needs the fill to be
  // plain black.
  image.fill(Qt::black);
  if (bits) {
    const auto* bytes = static_cast<const BYTE*>(bits);
    if (bitsPerPixel == 1) {
      // A width of 20 gives 35 / 16 * 2 = 4 bytes a row, though 3 would hold the pixels.
      int stride = (width + 15) / 16 * 2;  // rows are word-aligned
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted right
          // by 5.
          bool white = (bytes[y * stride + x / 8] >> (7 - x % 8)) & 1;
          image.setPixel(x, y, white ? 0xFFFFFFFF : 0xFF000000);
        }
    } else {
      for (int y = 0; y < height; ++y) {
        // Widened before multiplying, so the offset of a late row in a large bitmap does not
        // overflow an int.
        const BYTE* row = bytes + static_cast<std::size_t>(y) * width * 4;
        // The bytes of a pixel are blue, green, red and one that is ignored.
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]));
      }
    }
  }
  return CreateBitmapFromImage(image, bitsPerPixel == 1 ? BitmapDepth::Monochrome : BitmapDepth::Colour);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto region = std::make_unique<RegionObject>();
  // The right and bottom edges are outside the region, so 10, 10, 30, 20 covers 20 x 10 pixels.
  // Reversed or equal edges are not swapped; they give a valid handle to an empty region.
  if (right > left && bottom > top) *region->region = QRegion(left, top, right - left, bottom - top);
  return RegisterGdiObjectAs<HRGN>(std::move(region));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

namespace {
int RegionKind(const QRegion& region) {
  if (region.isEmpty()) return NULLREGION;
  return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
}  // namespace

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  RegionObject* target = FindRegion(dest);
  RegionObject* first = FindRegion(a);
  // RGN_COPY ignores b, which may then be null; the other modes need both sources.
  RegionObject* second = mode == RGN_COPY ? first : FindRegion(b);
  if (!target || !first || !second) return ERROR;
  // Built apart from the target, so dest may be the same region as a or b, and an unknown mode
  // leaves it untouched.
  QRegion result;
  switch (mode) {
    case RGN_AND: result = first->region->intersected(*second->region); break;
    case RGN_OR: result = first->region->united(*second->region); break;
    case RGN_XOR: result = first->region->xored(*second->region); break;
    case RGN_DIFF: result = first->region->subtracted(*second->region); break;
    case RGN_COPY: result = *first->region; break;
    default: return ERROR;
  }
  *target->region = result;
  return RegionKind(result);
}

int GetRgnBox(HRGN handle, RECT* box) {
  RegionObject* region = FindRegion(handle);
  if (!region || !box) return ERROR;
  // QRect's right() and bottom() name the last pixel inside, hence the + 1: a region from 10 to 30
  // has a right() of 29 and is reported as 30. An empty region gives a zero rectangle.
  QRect r = region->region->boundingRect();
  *box = region->region->isEmpty() ? RECT{} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return RegionKind(*region->region);
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  RegionObject* region = FindRegion(handle);
  return region && region->region->contains(QPoint(x, y));
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
  RegionObject* region = FindRegion(handle);
  return region && rect && region->region->intersects(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
}

int OffsetRgn(HRGN handle, int dx, int dy) {
  RegionObject* region = FindRegion(handle);
  if (!region) return ERROR;
  region->region->translate(dx, dy);
  return RegionKind(*region->region);
}

// Replaces the area inside the existing object, so the handle and its selections stay as they are.
// Edges in the wrong order empty the region.
BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  RegionObject* region = FindRegion(handle);
  if (!region) return FALSE;
  *region->region = right > left && bottom > top ? QRegion(left, top, right - left, bottom - top) : QRegion();
  return TRUE;
}

namespace {

HGDIOBJ MakeStockBrush(COLORREF color, bool hollow) {
  LOGBRUSH logBrush;
  logBrush.lbStyle = hollow ? BS_NULL : BS_SOLID;
  logBrush.lbColor = color;
  HBRUSH brush = MakeBrush(logBrush, nullptr);
  // Set after creation, as the creators know nothing of stock objects; from then on DeleteObject
  // refuses the handle.
  FindBrush(brush)->stock = true;
  return ToGdiObject(brush);
}

HGDIOBJ MakeStockPen(int style, COLORREF color) {
  HPEN pen = CreatePen(style, 0, color);
  FindPen(pen)->stock = true;
  return ToGdiObject(pen);
}

// The stock fonts of the classic display: a bold proportional system font 16 pixels high, a
// proportional and a fixed ANSI font of 12.
HGDIOBJ MakeStockFont(const char* face, int height, int weight, BYTE pitchAndFamily) {
  LOGFONT logFont;
  logFont.lfHeight = height;
  logFont.lfWeight = weight;
  logFont.lfCharSet = ANSI_CHARSET;
  logFont.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
  // Goes through the same face substitution as any other font. The heights passed in are positive,
  // so they are cell heights.
  HFONT font = CreateFontIndirect(&logFont);
  FindFont(font)->stock = true;
  return ToGdiObject(font);
}

HGDIOBJ MakeStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH: return MakeStockBrush(RGB(255, 255, 255), false);
    case LTGRAY_BRUSH: return MakeStockBrush(RGB(192, 192, 192), false);
    case GRAY_BRUSH: return MakeStockBrush(RGB(128, 128, 128), false);
    case DKGRAY_BRUSH: return MakeStockBrush(RGB(64, 64, 64), false);
    case BLACK_BRUSH: return MakeStockBrush(RGB(0, 0, 0), false);
    case NULL_BRUSH: return MakeStockBrush(0, true);
    case WHITE_PEN: return MakeStockPen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return MakeStockPen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return MakeStockPen(PS_NULL, 0);
    // Indices that share a case still get an object each, because GetStockObject stores them by
    // index.
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return MakeStockFont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    case ANSI_VAR_FONT: return MakeStockFont("MS Sans Serif", 12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    case ANSI_FIXED_FONT: return MakeStockFont("Courier New", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case OEM_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return MakeStockFont("Fixedsys", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    default: return nullptr;
  }
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
  // Each object is made at its first request and then kept, so the same index keeps giving the
  // same handle. An index without an object stays null.
  static HGDIOBJ stock[SYSTEM_FIXED_FONT + 1] = {};
  if (index < 0 || index > SYSTEM_FIXED_FONT) return nullptr;
  if (!stock[index]) stock[index] = MakeStockObject(index);
  return stock[index];
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  // Only numeric ids are looked up; a resource named by a string gives null.
  if (!name || !IS_INTRESOURCE(name)) return nullptr;
  WORD id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  const ImageResourceEntry* entry = FindImageResource(ImageResourceKind::Bitmap, id);
  // The program's own bitmaps come first, and an id they lack is tried as one of the system's
  // pictures.
  if (!entry) return MakeSystemBitmap(id);
  QImage image(entry->xpm);
  if (image.isNull()) return nullptr;
  // A bitmap has no transparency: what an image leaves open is white.
  QImage opaque(image.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  // The painter is a temporary that ends with this statement, so the drawing is finished before
  // the image is converted.
  QPainter(&opaque).drawImage(0, 0, image);
  // Detect lets a black and white picture serve as a monochrome mask without being declared as
  // one.
  return CreateBitmapFromImage(opaque, BitmapDepth::Detect);
}
