/*
 * Lends a parent window a temporary image to draw one item of a control on, and asks it for item
 * heights. A target wraps the image as a DC, the parent draws there while WM_DRAWITEM is handled,
 * and the finished image is then copied to the widget in one step.
 */
#include "platform/win/owner_draw.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <memory>

#include "platform/win/gdi_internal.h"

namespace {

// Holds only a reference, so the image must outlive the DC made from this target.
class ItemImageTarget : public DcTarget {
 public:
  explicit ItemImageTarget(QImage& image) : image_(image) {}
  QImage* Image() override { return &image_; }
  QPaintDevice* Device() override { return &image_; }
  void Geometry(QPoint& origin, QRegion& visible) override {
    origin = QPoint(0, 0);
    visible = QRegion(image_.rect());
  }

 private:
  QImage& image_;
};

}  // namespace

void PaintOwnerDrawnItem(QWidget& widget, HWND control, UINT controlType, UINT itemId, LPARAM itemData, UINT action,
                         UINT state, const QRect& rect, QPainter* painter) {
  HWND parent = GetParent(control);
  if (!parent || rect.isEmpty()) return;
  QImage image(rect.size(), QImage::Format_RGB32);
  // Pixels the parent leaves untouched show the widget's base colour.
  image.fill(widget.palette().color(QPalette::Base));
  HDC dc = CreateTargetDC(std::make_shared<ItemImageTarget>(image), control, nullptr);
  // With a rectangle at (10, 40), the control's point (10, 40) lands on image pixel (0, 0).
  SetViewportOrgEx(dc, -rect.left(), -rect.top(), nullptr);
  DRAWITEMSTRUCT item;
  item.CtlType = controlType;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
  item.itemID = itemId;
  item.itemAction = action;
  item.itemState = state;
  item.hwndItem = control;
  item.hDC = dc;
  // QRect's right() and bottom() are inclusive, RECT's are not: left 10 and width 50 give right()
  // 59, so 60 here.
  item.rcItem = RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
  item.itemData = itemData;
  SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  DestroyTargetDC(dc);
  if (painter) {
    painter->drawImage(rect.topLeft(), image);
  } else {
    // Qt lets a widget be painted only during its paint event, so calls without a painter belong
    // there.
    QPainter own(&widget);
    own.drawImage(rect.topLeft(), image);
  }
}

// The default goes in first, so a parent that ignores the message leaves it; an answer of 0 also
// falls back to it.
int MeasureOwnerDrawnItem(HWND control, UINT controlType, UINT itemId, LPARAM itemData, int defaultHeight) {
  HWND parent = GetParent(control);
  MEASUREITEMSTRUCT measure;
  measure.CtlType = controlType;
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
  measure.itemID = itemId;
  measure.itemHeight = static_cast<UINT>(defaultHeight);
  measure.itemData = itemData;
  if (parent) SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  return measure.itemHeight > 0 ? static_cast<int>(measure.itemHeight) : defaultHeight;
}
