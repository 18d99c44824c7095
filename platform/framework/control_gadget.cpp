/*
 * Lets a real child window take part in a gadget layout. Insertion adopts and, if possible,
 * creates the control; the desired size is then read from it, and the bounds the layout assigns
 * move it.
 */
#include "platform/framework/control_gadget.h"

#include "platform/framework/gadget_window.h"

TControlGadget::TControlGadget(TWindow& control, TBorderStyle borderStyle) : TGadget(control.GetId(), borderStyle), Control(&control) {}

void TControlGadget::GetDesiredSize(TSize& size) {
  TGadget::GetDesiredSize(size);
  // Before the window exists its creation attributes stand in for its size, with CW_USEDEFAULT
  // counted as 0.
  TSize control = Control->HWindow ? Control->GetWindowRect().Size()
                                   : TSize(Control->Attr.W == CW_USEDEFAULT ? 0 : Control->Attr.W,
                                           Control->Attr.H == CW_USEDEFAULT ? 0 : Control->Attr.H);
  size.cx += control.cx;
  size.cy += control.cy;
}

void TControlGadget::SetBounds(const TRect& bounds) {
  TGadget::SetBounds(bounds);
  TRect inner;
  // The control gets the inner rectangle, so the gadget's border stays visible around it.
  GetInnerRect(inner);
  if (Control->HWindow) Control->MoveWindow(inner, true);
}

void TControlGadget::Inserted() {
  Control->Attr.Style |= WS_CHILD | WS_VISIBLE;
  if (Control->GetParent() != Window) Control->SetParent(Window);
  // Without a parent handle, creation has to wait.
  if (Window->HWindow && !Control->HWindow) Control->Create();
}

void TControlGadget::Removed() {
  if (Control->HWindow) Control->Show(SW_HIDE);
}
