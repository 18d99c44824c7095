/*
 * Sets up check boxes, radio buttons and group boxes, which all share the system's BUTTON class
 * and differ by style. The check state lives in the window itself, so Toggle and Transfer read and
 * write it by message.
 */
#include "platform/framework/check_box.h"

#include <cstring>

TCheckBox::TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TGroupBox* group,
                     TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), Group(group) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TControl(parent, resourceId, module), Group(group) {}

const char* TCheckBox::GetClassName() { return "BUTTON"; }

void TCheckBox::Toggle() const {
  // The style comes from the live window, since a template may have chosen the box's type.
  DWORD type = static_cast<DWORD>(::GetWindowLong(HWindow, GWL_STYLE)) & BS_TYPEMASK;
  bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
  UINT check = GetCheck();
  // A checked two-state box goes straight to unchecked; only a three-state one passes through
  // grayed.
  SetCheck(check == BF_UNCHECKED ? BF_CHECKED : (check == BF_CHECKED && threeState) ? BF_GRAYED : BF_UNCHECKED);
}

// The size is answered for every direction, even with a null buffer. memcpy lets the WORD lie at
// any address.
UINT TCheckBox::Transfer(void* buffer, TTransferDirection direction) {
  if (buffer && direction == tdGetData) {
    WORD check = static_cast<WORD>(GetCheck());
    std::memcpy(buffer, &check, sizeof check);
  } else if (buffer && direction == tdSetData) {
    WORD check;
    std::memcpy(&check, buffer, sizeof check);
    SetCheck(check);
  }
  return sizeof(WORD);
}

TRadioButton::TRadioButton(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TGroupBox* group,
                           TModule* module)
    : TCheckBox(parent, id, title, x, y, w, h, group, module) {
  // Replaces the check box style set by the base constructor, without WS_TABSTOP.
  Attr.Style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TCheckBox(parent, resourceId, group, module) {}

TGroupBox::TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h, TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
}

TGroupBox::TGroupBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {
  DisableTransfer();
}

const char* TGroupBox::GetClassName() { return "BUTTON"; }
