// The system's caption-button pictures: a raised button face with the minimize, zoom or
// restore arrows, and their pressed forms.
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include "platform/win/gdi_internal.h"
#include "platform/win/win_sys_params.h"

namespace {

// Draws a filled triangle centred near (cx, cy), its base 2 * half + 1 pixels wide. With half = 3
// an upward arrow has its base at cy + 1 and its tip at cy - 2.
void Arrow(QPainter& painter, int cx, int cy, int half, bool up) {
  QPolygon triangle;
  if (up) triangle << QPoint(cx - half, cy + half / 2) << QPoint(cx + half, cy + half / 2) << QPoint(cx, cy - half / 2 - 1);
  else triangle << QPoint(cx - half, cy - half / 2) << QPoint(cx + half, cy - half / 2) << QPoint(cx, cy + half / 2 + 1);
  painter.drawPolygon(triangle);
}

}  // namespace

// The range test relies on the six picture ids being consecutive, from OBM_RESTORED to OBM_REDUCE.
HBITMAP MakeSystemBitmap(WORD id) {
  if (id < OBM_RESTORED || id > OBM_REDUCE) return nullptr;
  bool pressed = id == OBM_RESTORED || id == OBM_ZOOMD || id == OBM_REDUCED;
  int w = GetSystemMetrics(SM_CXSIZE), h = GetSystemMetrics(SM_CYSIZE);
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(ToQColor(GetSysColor(COLOR_BTNFACE)));
  QPainter painter(&image);
  QColor light = ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)), dark = ToQColor(GetSysColor(COLOR_BTNSHADOW));
  painter.setPen(Qt::black);
  // A one-pixel outline reaches one pixel past the given width and height, hence the - 1.
  painter.drawRect(0, 0, w - 1, h - 1);
  painter.setPen(pressed ? dark : light);
  painter.drawLine(1, 1, w - 2, 1);
  painter.drawLine(1, 1, 1, h - 2);
  // A raised button gets dark right and bottom edges against the light ones; a pressed one has
  // just the dark top and left.
  if (!pressed) {
    painter.setPen(dark);
    painter.drawLine(1, h - 2, w - 2, h - 2);
    painter.drawLine(w - 2, 1, w - 2, h - 2);
  }
  // A pressed button's picture moves one pixel down and right.
  int shift = pressed ? 1 : 0, cx = w / 2 + shift, cy = h / 2 + shift, half = w / 5;
  painter.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
  painter.setBrush(ToQColor(GetSysColor(COLOR_BTNTEXT)));
  if (id == OBM_ZOOM || id == OBM_ZOOMD) {
    Arrow(painter, cx, cy, half, true);
  } else if (id == OBM_REDUCE || id == OBM_REDUCED) {
    Arrow(painter, cx, cy, half, false);
  } else {
    // Moving each arrow by half keeps them apart: with half = 3 three blank rows lie between them.
    Arrow(painter, cx, cy - half, half, true);
    Arrow(painter, cx, cy + half, half, false);
  }
  // The painter must let go of the image before it is handed on.
  painter.end();
  return CreateBitmapFromImage(image, BitmapDepth::Colour);
}
