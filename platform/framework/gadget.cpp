/*
 * Gives gadgets their common state, border and repainting. A gadget window asks for the desired
 * size, assigns the bounds and calls Paint; the gadget reports back through Window, which is null
 * while it belongs to no window and is therefore tested first. A new border goes back as a size
 * change, a new enabled state just as a repaint.
 */
#include "platform/framework/gadget.h"

#include "platform/framework/dc.h"
#include "platform/framework/gadget_window.h"

namespace {

void Line(TDC& dc, int x1, int y1, int x2, int y2, COLORREF color) {
  TPen pen(color);
  dc.SelectObject(pen);
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
  // The pen must leave the DC before its destructor deletes it.
  dc.RestorePen();
}

}  // namespace

TGadget::TGadget(int id, TBorderStyle borderStyle) : Id(id), BorderStyle(borderStyle) {}

TGadget::~TGadget() = default;

void TGadget::SetBorderStyle(TBorderStyle borderStyle) {
  BorderStyle = borderStyle;
  if (Window) Window->GadgetChangedSize(*this);
}

void TGadget::SetEnabled(bool enabled) {
  // Setting the same state again costs no repaint.
  if (Enabled == enabled) return;
  Enabled = enabled;
  Invalidate(true);
}

int TGadget::BorderWidth() const { return BorderStyle == None ? 0 : 1; }

void TGadget::GetDesiredSize(TSize& size) { size = TSize(2 * BorderWidth(), 2 * BorderWidth()); }

void TGadget::SetBounds(const TRect& bounds) {
  if (bounds == Bounds) return;
  // Invalidate reads Bounds, so the old area has to be marked before the change and the new one
  // after it.
  Invalidate(true);
  Bounds = bounds;
  Invalidate(true);
}

void TGadget::GetInnerRect(TRect& rect) const {
  int b = BorderWidth();
  rect = TRect(Bounds.left + b, Bounds.top + b, Bounds.right - b, Bounds.bottom - b);
}

void TGadget::Paint(TDC& dc) { PaintBorder(dc); }

void TGadget::PaintBorder(TDC& dc) {
  if (BorderStyle == None || Bounds.Width() <= 0 || Bounds.Height() <= 0) return;
  // Right and bottom lie outside the bounds: for 10 to 30 the last pixel is 29.
  int l = Bounds.left, t = Bounds.top, r = Bounds.right - 1, b = Bounds.bottom - 1;
  if (BorderStyle == Plain) {
    TBrush frame(::GetSysColor(COLOR_WINDOWFRAME));
    dc.FrameRect(Bounds, frame);
    return;
  }
  // Recessed and Embossed both take the sunken colours.
  bool raised = BorderStyle == Raised;
  COLORREF topLeft = ::GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  COLORREF bottomRight = ::GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  Line(dc, l, b, l, t, topLeft);
  Line(dc, l, t, r, t, topLeft);
  Line(dc, r, t, r, b, bottomRight);
  // LineTo leaves out its end point, so this line runs to l - 1 to cover the lower left corner,
  // over the pixel where the first line began.
  Line(dc, r, b, l - 1, b, bottomRight);
}

void TGadget::Invalidate(bool erase) {
  if (Window && Window->HWindow && Bounds.Width() > 0 && Bounds.Height() > 0) Window->InvalidateRect(Bounds, erase);
}

void TGadget::Update() {
  if (Window && Window->HWindow) Window->UpdateWindow();
}

void TGadget::CommandEnable() {}
void TGadget::MouseEnter(UINT, const TPoint&) {}
void TGadget::MouseLeave(UINT, const TPoint&) {}
void TGadget::MouseMove(UINT, const TPoint&) {}
void TGadget::LButtonDown(UINT, const TPoint&) {}
void TGadget::LButtonUp(UINT, const TPoint&) {}
void TGadget::Inserted() {}
void TGadget::Removed() {}

TSeparatorGadget::TSeparatorGadget(int size) : TGadget(0, None), Size(size) { Enabled = false; }

void TSeparatorGadget::GetDesiredSize(TSize& size) {
  // Claims length along the row or column but nothing across it; without a window it counts as
  // horizontal.
  bool horizontal = !Window || Window->GetDirection() == TGadgetWindow::Horizontal;
  size = horizontal ? TSize(Size, 0) : TSize(0, Size);
}
