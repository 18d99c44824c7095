// Drawing on device contexts: lines, shapes, fills, pixels and the bit transfers with their
// raster operations.
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/win/gdi_internal.h"

namespace {

QRect ToQRect(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The composition that a ROP2 mode gives a painter; nullopt for R2_NOP. R2_BLACK and R2_WHITE
// also replace the colour.
std::optional<QPainter::CompositionMode> CompositionFor(int rop2, std::optional<QColor>& colour) {
  using M = QPainter::CompositionMode;
  // The codes take the pen as source and the pixels already there as destination. R2_COPYPEN and
  // unknown values take the default, plain painting over.
  switch (rop2) {
    case R2_BLACK: colour = QColor(0, 0, 0); return M::CompositionMode_Source;
    case R2_WHITE: colour = QColor(255, 255, 255); return M::CompositionMode_Source;
    case R2_NOTMERGEPEN: return M::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return M::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return M::RasterOp_NotSource;
    case R2_MASKPENNOT: return M::RasterOp_SourceAndNotDestination;
    case R2_NOT: return M::RasterOp_NotDestination;
    case R2_XORPEN: return M::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return M::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return M::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return M::RasterOp_NotSourceXorDestination;
    case R2_NOP: return std::nullopt;
    case R2_MERGENOTPEN: return M::RasterOp_NotSourceOrDestination;
    case R2_MERGEPEN: return M::RasterOp_SourceOrDestination;
    case R2_MERGEPENNOT: return M::RasterOp_SourceOrNotDestination;
    default: return M::CompositionMode_SourceOver;
  }
}

// A painter set up for the DC's ROP2 mode; drawing does nothing when the mode is R2_NOP.
class Rop2Painter {
 public:
  // The mode is worked out before the painter opens, since black and white also set the colour
  // that Colour returns from then on. The composition mode is set after begin, which resets a
  // painter's state. When the DC has nothing to draw on, Open stays false.
  explicit Rop2Painter(DeviceContext& dc) {
    auto mode = CompositionFor(dc.state.rop2, override_);
    if (!mode || !OpenPainter(dc, painter_)) return;
    painter_.setCompositionMode(*mode);
    open_ = true;
  }
  bool Open() const { return open_; }
  QPainter& Painter() { return painter_; }
  QColor Colour(COLORREF c) const { return override_ ? *override_ : ToQColor(c); }

 private:
  QPainter painter_;
  std::optional<QColor> override_;
  bool open_ = false;
};

// A QBrush for a GDI brush in this DC; nullopt for the hollow brush. Hatched brushes leave their
// background to the caller (the background mode decides it).
std::optional<QBrush> QBrushFor(DeviceContext& dc, BrushObject* brush) {
  if (!brush || brush->logBrush.lbStyle == BS_NULL) return std::nullopt;
  QColor colour = ToQColor(brush->logBrush.lbColor);
  switch (brush->logBrush.lbStyle) {
    case BS_HATCHED: {
      static const Qt::BrushStyle kHatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      // The hatch number is clamped to the table, so a value out of range takes the first or last
      // hatch instead of reading past it.
      return QBrush(colour, kHatches[std::clamp(static_cast<int>(brush->logBrush.lbHatch), 0, 5)]);
    }
    case BS_PATTERN: {
      // This copy shares its pixels until scanLine detaches it, so the recolouring below leaves
      // the brush's own pattern in black and white and the next fill can use other colours.
      QImage pattern = *brush->pattern;
      if (brush->monoPattern) {
        // Black bits take the text colour and white bits the background colour.
        unsigned int fore = ToPixel(dc.state.textColor), back = ToPixel(dc.state.bkColor);
        for (int y = 0; y < pattern.height(); ++y) {
          QRgb* line = reinterpret_cast<QRgb*>(pattern.scanLine(y));
          for (int x = 0; x < pattern.width(); ++x) line[x] = (line[x] & 0xFFFFFF) ? back : fore;
        }
      }
      return QBrush(pattern);
    }
    default: return QBrush(colour);
  }
}

// Fills a logical region with the brush in the painter's current composition.
void FillWithBrush(DeviceContext& dc, QPainter& painter, const QRect& rect, BrushObject* brush,
                   const std::optional<QColor>& override) {
  auto qbrush = QBrushFor(dc, brush);
  if (!qbrush) return;
  // A forced colour replaces the whole brush, hatch or pattern included, which is what the black
  // and white raster modes ask for.
  if (override) qbrush = QBrush(*override);
  // Lines the pattern up with the DC's brush origin instead of the rectangle, so neighbouring
  // fills join without a seam.
  painter.setBrushOrigin(BrushPhase(dc));
  if (brush->logBrush.lbStyle == BS_HATCHED && dc.state.bkMode == OPAQUE && !override)
    painter.fillRect(rect, ToQColor(dc.state.bkColor));
  painter.fillRect(rect, *qbrush);
}

// The pixels of a 1-pixel line from a to b, b left out, as Windows draws them.
QPolygon LinePixels(QPoint a, QPoint b) {
  QPolygon pixels;
  int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
  int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
  int steps = std::max(dx, dy);
  // Bresenham's steps: err says whether x, y or both move next. From (0, 0) to (4, 2) dx is 4, dy
  // is 2 and err starts at 2, giving (0, 0), (1, 0), (2, 1), (3, 1). Equal ends give no pixels.
  int err = (dx > dy ? dx : -dy) / 2;
  int x = a.x(), y = a.y();
  for (int i = 0; i < steps; ++i) {
    pixels << QPoint(x, y);
    int e = err;
    if (e > -dx) { err -= dy; x += sx; }
    if (e < dy) { err += dx; y += sy; }
  }
  return pixels;
}

// On and off runs of the dashed pen styles, in pixels.
std::vector<int> DashesOf(UINT style) {
  // The lengths alternate on and off, starting with on, and each list has an even count so that
  // this holds when the run wraps around. Empty means an unbroken line.
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// Draws the outline with the DC's pen: one pass per pixel, so XOR outlines undo exactly.
void StrokePath(DeviceContext& dc, const QPolygon& points, bool closed) {
  PenObject* pen = FindPen(dc.state.pen);
  if (!pen || pen->logPen.lopnStyle == PS_NULL || points.size() < 2) return;
  Rop2Painter rop(dc);
  if (!rop.Open()) return;
  QPainter& painter = rop.Painter();
  QColor colour = rop.Colour(pen->logPen.lopnColor);
  QRect bounds = points.boundingRect();
  int width = pen->logPen.lopnWidth.x;
  // Widths of 0 and 1 take the pixel path below. Wider pens are left to Qt and are drawn solid
  // whatever their style.
  if (width > 1) {
    QPen qpen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(qpen);
    painter.setBrush(Qt::NoBrush);
    if (closed) painter.drawPolygon(points); else painter.drawPolyline(points);
    // A wide pen reaches outside the points, so the bounds grow by its width to cover that.
    bounds.adjust(-width, -width, width, width);
  } else {
    QPolygon pixels;
    // Segments leave out their end pixel, so a corner comes just from the segment that starts
    // there and is not drawn twice; an open line thus lacks its last point.
    for (int i = 0; i + 1 < points.size(); ++i) pixels << LinePixels(points[i], points[i + 1]);
    if (closed) pixels << LinePixels(points.last(), points.first());
    std::vector<int> dashes = DashesOf(pen->logPen.lopnStyle);
    QPolygon on, off;
    if (dashes.empty()) {
      on = pixels;
    } else {
      // The dash count runs on across corners. For PS_DOT, with 3 on and 3 off, pixels 0 to 2 go
      // to on, 3 to 5 to off and 6 to on again.
      std::size_t run = 0;
      int left = dashes[0];
      for (const QPoint& p : pixels) {
        ((run % 2) ? off : on) << p;
        if (--left == 0) { run = (run + 1) % dashes.size(); left = dashes[run]; }
      }
    }
    painter.setPen(QPen(colour, 0));
    painter.drawPoints(on);
    // Gaps are painted in the background colour in opaque mode and otherwise left as they are.
    if (!off.isEmpty() && dc.state.bkMode == OPAQUE) {
      painter.setPen(QPen(rop.Colour(dc.state.bkColor), 0));
      painter.drawPoints(off);
    }
  }
  painter.end();
  NoteDrawn(dc, bounds.adjusted(-1, -1, 1, 1));
}

// The pattern colour of a bit transfer at a device pixel of the DC.
class PatternSource {
 public:
  // Prepares the brush once per transfer so that At stays cheap for each pixel. A solid brush
  // needs one value and no tile; a hollow brush yields 0.
  explicit PatternSource(DeviceContext& dc) : dc_(dc), brush_(FindBrush(dc.state.brush)) {
    if (!brush_ || brush_->logBrush.lbStyle == BS_NULL) return;
    if (brush_->logBrush.lbStyle == BS_SOLID) {
      solid_ = ToPixel(brush_->logBrush.lbColor);
      return;
    }
    // Hatches and patterns repeat every 8 pixels: draw one tile.
    tile_ = QImage(8, 8, QImage::Format_RGB32);
    tile_.fill(ToQColor(dc.state.bkColor));
    QPainter painter(&tile_);
    painter.fillRect(tile_.rect(), *QBrushFor(dc, brush_));
  }
  // The pattern at a logical point.
  unsigned int At(int deviceX, int deviceY) const {
    if (!brush_ || brush_->logBrush.lbStyle == BS_NULL) return 0;
    if (tile_.isNull()) return solid_;
    QPoint phase = BrushPhase(dc_);
    // The remainder of a negative number is negative in C++, so 8 is added and the remainder taken
    // again: -3 gives -3, then 5, an index within the tile.
    int x = ((deviceX - phase.x()) % 8 + 8) % 8, y = ((deviceY - phase.y()) % 8 + 8) % 8;
    return tile_.pixel(x, y);
  }
  bool IsSolid() const { return tile_.isNull(); }

 private:
  DeviceContext& dc_;
  BrushObject* brush_;
  unsigned int solid_ = 0;
  QImage tile_;
};

// Any of the 256 ternary raster operations, bit by bit: bit (P*4 + S*2 + D) of the code's
// operation byte is the result for those input bits.
inline unsigned int Rop3(unsigned int code, unsigned int p, unsigned int s, unsigned int d) {
  switch (code) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x55: return ~d;
    case 0x5A: return p ^ d;
    case 0x66: return s ^ d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x33: return ~s;
    case 0x00: return 0;
    case 0xFF: return ~0u;
    default: break;
  }
  unsigned int r = 0;
  // Adds up the input cases whose bit is set. Code 0xB8 has bits 3, 4, 5 and 7: where s is 1 they
  // leave d, where s is 0 they leave p, so s picks between the two. This works on whole pixels, 32
  // bits at once.
  for (unsigned int i = 0; i < 8; ++i) {
    if (!((code >> i) & 1)) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r;
}

// The source pixels of a transfer, converted to the destination's kind: a monochrome source on
// a colour DC gives the text colour for black and the background colour for white; a colour
// source on a monochrome DC gives white where it has the source DC's background colour.
QImage SourcePixels(DeviceContext& source, const QRect& logical, DeviceContext& dest) {
  // The result is a copy, so a transfer within one DC reads the old pixels even where source and
  // destination overlap. Pixels outside the source image stay black, and a target without an image
  // gives a null image for the caller to check.
  QImage* image = source.target->Image();
  if (!image) return QImage();
  QRect device = logical.translated(DeviceOffset(source));
  QImage pixels(logical.size(), QImage::Format_RGB32);
  pixels.fill(Qt::black);
  QRect inside = device & image->rect();
  if (!inside.isEmpty()) {
    QPainter copier(&pixels);
    copier.setCompositionMode(QPainter::CompositionMode_Source);
    // When the source starts before the image, the copy is moved in: from device x -5 the part
    // inside begins at 0 and lands at column 5.
    copier.drawImage(inside.topLeft() - device.topLeft(), *image, inside);
  }
  bool sourceMono = source.target->IsMonochrome(), destMono = dest.target->IsMonochrome();
  if (sourceMono == destMono) return pixels;
  unsigned int fore = ToPixel(dest.state.textColor), back = ToPixel(dest.state.bkColor);
  unsigned int key = ToPixel(source.state.bkColor) & 0xFFFFFF;
  for (int y = 0; y < pixels.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (sourceMono)
        line[x] = (line[x] & 0xFFFFFF) ? back : fore;
      else
        line[x] = (line[x] & 0xFFFFFF) == key ? 0xFFFFFFFF : 0xFF000000;
    }
  }
  return pixels;
}

// Runs the raster operation over a logical rectangle of the destination; source pixels, when
// given, are already the rectangle's size.
bool Transfer(DeviceContext& dest, const QRect& logical, const QImage* source, DWORD rop) {
  // The operation byte is in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC.
  unsigned int code = (rop >> 16) & 0xFF;
  QImage* image = dest.target->Image();
  if (!image) {
    // A device without pixels to read takes what needs none.
    QPainter painter;
    if (!OpenPainter(dest, painter)) return FALSE;
    if (source && code == 0xCC) painter.drawImage(logical.topLeft(), *source);
    else if (code == 0xF0) FillWithBrush(dest, painter, logical, FindBrush(dest.state.brush), std::nullopt);
    else if (code == 0x00 || code == 0xFF) painter.fillRect(logical, code ? Qt::white : Qt::black);
    return TRUE;
  }
  QPoint offset = DeviceOffset(dest);
  QRect device = logical.translated(offset);
  PatternSource pattern(dest);
  // Pixels are written directly, past the painter, so the clip is applied here by going through
  // its rectangles, already cut to the image.
  for (const QRect& part : EffectiveClip(dest).intersected(device & image->rect())) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image->scanLine(y));
      const QRgb* src = source ? reinterpret_cast<const QRgb*>(source->constScanLine(y - device.top())) : nullptr;
      if (code == 0xCC && src) {
        // A plain copy moves the row whole. The source starts at the rectangle's corner and not at
        // the image's, so both sides need their own column offset.
        std::memcpy(line + part.left(), src + (part.left() - device.left()), static_cast<std::size_t>(part.width()) * 4);
        continue;
      }
      for (int x = part.left(); x <= part.right(); ++x) {
        unsigned int s = src ? src[x - device.left()] : 0;
        // The offset is taken off because the pattern works in logical coordinates, as BrushPhase
        // does.
        unsigned int p = pattern.At(x - offset.x(), y - offset.y());
        // Operations such as inversion also flip the alpha bits, so alpha is set back to opaque.
        line[x] = (Rop3(code, p, s, line[x]) & 0xFFFFFF) | 0xFF000000;
      }
    }
  }
  NoteDrawn(dest, logical);
  return TRUE;
}

QRect Normalized(int x, int y, int width, int height) {
  // A negative extent runs left or up from the point: x 10 with width -4 becomes x 6 with width 4.
  if (width < 0) { x += width; width = -width; }
  if (height < 0) { y += height; height = -height; }
  return QRect(x, y, width, height);
}

}  // namespace

BOOL LineTo(HDC handle, int x, int y) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  QPolygon points;
  points << QPoint(dc->state.position.x, dc->state.position.y) << QPoint(x, y);
  StrokePath(*dc, points, false);
  // The position moves even when nothing was painted. As a thin line leaves out its end, the next
  // LineTo paints that pixel as its start.
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !points || count < 2) return FALSE;
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  StrokePath(*dc, polygon, false);
  return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !points || count < 2) return FALSE;
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  {
    // The inner block ends this painter before StrokePath opens its own on the same device; Qt
    // allows one active painter per device.
    Rop2Painter rop(*dc);
    auto brush = QBrushFor(*dc, FindBrush(dc->state.brush));
    if (rop.Open() && brush) {
      rop.Painter().setPen(Qt::NoPen);
      rop.Painter().setBrush(*brush);
      rop.Painter().drawPolygon(polygon, Qt::OddEvenFill);
      rop.Painter().end();
      NoteDrawn(*dc, polygon.boundingRect());
    }
  }
  StrokePath(*dc, polygon, true);
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  PenObject* pen = FindPen(dc->state.pen);
  // With a thin pen, fill and outline share no pixel, so an XOR rectangle drawn twice vanishes: 0,
  // 0, 10, 10 fills 1 to 8 and outlines at 0 and 9.
  bool outline = pen && pen->logPen.lopnStyle != PS_NULL;
  // Without a pen the fill stops one pixel short at the right and the bottom, as on Windows.
  QRect inner = outline ? ToQRect(left + 1, top + 1, right - 1, bottom - 1) : ToQRect(left, top, right - 1, bottom - 1);
  {
    Rop2Painter rop(*dc);
    if (rop.Open() && inner.isValid()) {
      std::optional<QColor> override;
      // In these two modes Colour ignores its argument and returns the forced black or white.
      if (dc->state.rop2 == R2_BLACK || dc->state.rop2 == R2_WHITE) override = rop.Colour(0);
      FillWithBrush(*dc, rop.Painter(), inner, FindBrush(dc->state.brush), override);
      rop.Painter().end();
      NoteDrawn(*dc, inner);
    }
  }
  if (outline && right - left >= 1 && bottom - top >= 1) {
    QPolygon frame;
    if (right - left == 1) {
      frame << QPoint(left, top) << QPoint(left, bottom);  // one column: a line, its end left out
    } else if (bottom - top == 1) {
      frame << QPoint(left, top) << QPoint(right, top);
    } else {
      frame << QPoint(left, top) << QPoint(right - 1, top) << QPoint(right - 1, bottom - 1) << QPoint(left, bottom - 1);
    }
    // A line of two points stays open: closing it would run back over the same pixels, which XOR
    // would undo.
    StrokePath(*dc, frame, frame.size() == 4);
  }
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  Rop2Painter rop(*dc);
  if (!rop.Open()) return TRUE;
  QPainter& painter = rop.Painter();
  PenObject* pen = FindPen(dc->state.pen);
  if (pen && pen->logPen.lopnStyle != PS_NULL)
    painter.setPen(QPen(rop.Colour(pen->logPen.lopnColor), std::max(1, static_cast<int>(pen->logPen.lopnWidth.x))));
  else
    painter.setPen(Qt::NoPen);
  auto brush = QBrushFor(*dc, FindBrush(dc->state.brush));
  painter.setBrush(brush ? *brush : QBrush(Qt::NoBrush));
  QRect r = ToQRect(left, top, right, bottom);
  // Qt's outline reaches one pixel beyond the rectangle it is given, so the rectangle is made one
  // smaller: 0 to 10 covers pixels 0 to 9.
  painter.drawEllipse(r.adjusted(0, 0, -1, -1));
  painter.end();
  NoteDrawn(*dc, r);
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  QImage* image = dc->target->Image();
  QPoint p = QPoint(x, y) + DeviceOffset(*dc);
  if (!image || !image->rect().contains(p) || !EffectiveClip(*dc).contains(p)) return CLR_INVALID;
  image->setPixel(p, ToPixel(color));
  NoteDrawn(*dc, QRect(x, y, 1, 1));
  // Read back after NoteDrawn, so on a monochrome bitmap the result is the black or white that was
  // really stored.
  return FromPixel(image->pixel(p));
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return CLR_INVALID;
  QImage* image = dc->target->Image();
  QPoint p = QPoint(x, y) + DeviceOffset(*dc);
  if (!image || !image->rect().contains(p) || !EffectiveClip(*dc).contains(p)) return CLR_INVALID;
  return FromPixel(image->pixel(p));
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  DeviceContext* dc = FindDC(handle);
  BrushObject* brush = FindBrush(brushHandle);
  if (!dc || !rect || !brush) return FALSE;
  if (rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
  QRect r = ToQRect(rect->left, rect->top, rect->right, rect->bottom);
  QPainter painter;
  if (!OpenPainter(*dc, painter)) return TRUE;
  // The brush replaces what was there; unlike the shapes, this fill does not consult the DC's ROP2
  // mode.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  FillWithBrush(*dc, painter, r, brush, std::nullopt);
  painter.end();
  NoteDrawn(*dc, r);
  return TRUE;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
  if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return FALSE;
  // The upright sides leave out the top and bottom rows, so corners are filled once. In a
  // rectangle one or two pixels high they are empty, which FillRect accepts.
  const RECT sides[] = {{rect->left, rect->top, rect->right, rect->top + 1},
                        {rect->left, rect->bottom - 1, rect->right, rect->bottom},
                        {rect->left, rect->top + 1, rect->left + 1, rect->bottom - 1},
                        {rect->right - 1, rect->top + 1, rect->right, rect->bottom - 1}};
  for (const RECT& side : sides)
    if (!FillRect(handle, &side, brush)) return FALSE;
  return TRUE;
}

BOOL InvertRect(HDC handle, const RECT* rect) {
  if (!rect) return FALSE;
  return PatBlt(handle, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

BOOL DrawFocusRect(HDC handle, const RECT* rect) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return FALSE;
  QImage* image = dc->target->Image();
  if (!image) return FALSE;
  // Every other pixel of the frame, by device position, so that a second drawing restores it.
  QPoint offset = DeviceOffset(*dc);
  QRegion clip = EffectiveClip(*dc);
  auto invert = [&](int x, int y) {
    QPoint p(x + offset.x(), y + offset.y());
    if (((p.x() + p.y()) & 1) || !image->rect().contains(p) || !clip.contains(p)) return;
    image->setPixel(p, image->pixel(p) ^ 0xFFFFFF);
  };
  for (int x = rect->left; x < rect->right; ++x) {
    invert(x, rect->top);
    // In a frame one pixel high or wide the two edges are the same line; the checks stop it being
    // inverted twice, which would undo it.
    if (rect->bottom - 1 > rect->top) invert(x, rect->bottom - 1);
  }
  for (int y = rect->top + 1; y < rect->bottom - 1; ++y) {
    invert(rect->left, y);
    if (rect->right - 1 > rect->left) invert(rect->right - 1, y);
  }
  NoteDrawn(*dc, ToQRect(rect->left, rect->top, rect->right, rect->bottom));
  return TRUE;
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  return Transfer(*dc, Normalized(x, y, width, height), nullptr, rop);
}

BOOL BitBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy, DWORD rop) {
  DeviceContext* dest = FindDC(destHandle);
  if (!dest) return FALSE;
  QRect target = Normalized(x, y, width, height);
  unsigned int code = (rop >> 16) & 0xFF;
  // The code's bits with S set, 0xCC, are moved down by 2 onto those with S clear, 0x33; if the
  // two match, the source has no effect. For 0xF0 both give 0x30, so PATCOPY works without a
  // source DC; for 0xCC they give 0x33 and 0.
  bool needsSource = ((code >> 2) & 0x33) != (code & 0x33);
  if (!needsSource) return Transfer(*dest, target, nullptr, rop);
  DeviceContext* source = FindDC(sourceHandle);
  if (!source) return FALSE;
  QImage pixels = SourcePixels(*source, QRect(sx, sy, target.width(), target.height()), *dest);
  if (pixels.isNull()) return FALSE;
  return Transfer(*dest, target, &pixels, rop);
}

BOOL StretchBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop) {
  DeviceContext* dest = FindDC(destHandle);
  DeviceContext* source = FindDC(sourceHandle);
  if (!dest || !source) return FALSE;
  QRect target = Normalized(x, y, width, height);
  QRect from = Normalized(sx, sy, sourceWidth, sourceHeight);
  if (target.isEmpty() || from.isEmpty()) return TRUE;
  QImage pixels = SourcePixels(*source, from, *dest);
  if (pixels.isNull()) return FALSE;
  // Negative extents on one side only mirror the picture.
  bool mirrorX = (width < 0) != (sourceWidth < 0), mirrorY = (height < 0) != (sourceHeight < 0);
  if (mirrorX || mirrorY) pixels = pixels.mirrored(mirrorX, mirrorY);
  // The colours were converted before scaling, and FastTransformation copies pixels without
  // blending, so a black and white picture stays so. Transfer reads raw 32-bit rows, hence the
  // format.
  if (pixels.size() != target.size())
    pixels = pixels.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
  return Transfer(*dest, target, &pixels, rop);
}
