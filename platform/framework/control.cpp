/*
 * Creates a control's window or takes over the one its dialog template made, and sees that
 * SetupWindow runs in both cases. The transfer and owner-draw hooks do nothing until a derived
 * class overrides them.
 */
#include "platform/framework/control.h"

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module)
    : TWindow(parent, title, module) {
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module) : TWindow(parent, nullptr, module) {
  Attr.Id = resourceId;
  FromResource = true;
  TransferEnabled = true;
}

bool TControl::Create() {
  if (HWindow) return true;
  // A window made again after its dialog page was destroyed is a new, empty control.
  SetUp = false;
  if (FromResource) {
    // The parent's window must exist already; without it, or without a control of that id, Create
    // fails.
    HWND control = Parent && Parent->HWindow ? ::GetDlgItem(Parent->HWindow, Attr.Id) : nullptr;
    if (!control) return false;
    AttachHandle(control);
    // The template decided the style, so Attr is brought in line with the real window.
    Attr.Style = static_cast<DWORD>(::GetWindowLong(control, GWL_STYLE));
  } else if (!TWindow::Create()) {
    return false;
  }
  // A control of a standard class was made without passing through the framework's WM_CREATE.
  if (!SetUp) SetupWindow();
  return true;
}

void TControl::SetupWindow() {
  // Tells Create that setup has already run, so it is not repeated.
  SetUp = true;
  TWindow::SetupWindow();
}

UINT TControl::Transfer(void*, TTransferDirection) { return 0; }

void TControl::DrawItem(DRAWITEMSTRUCT& drawInfo) {
  // Only one hook runs per call: an action with both the focus and select bits reaches ODAFocus
  // alone.
  if (drawInfo.itemAction & ODA_DRAWENTIRE)
    ODADrawEntire(drawInfo);
  else if (drawInfo.itemAction & ODA_FOCUS)
    ODAFocus(drawInfo);
  else if (drawInfo.itemAction & ODA_SELECT)
    ODASelect(drawInfo);
}

void TControl::MeasureItem(MEASUREITEMSTRUCT&) {}

int TControl::CompareItem(COMPAREITEMSTRUCT&) { return 0; }

void TControl::DeleteItem(DELETEITEMSTRUCT&) {}

void TControl::ODADrawEntire(DRAWITEMSTRUCT&) {}

void TControl::ODAFocus(DRAWITEMSTRUCT&) {}

void TControl::ODASelect(DRAWITEMSTRUCT&) {}
