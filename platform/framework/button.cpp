/*
 * Sets up push buttons, made with a style or bound to a template's control.
 */
#include "platform/framework/button.h"

TButton::TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault,
                 TModule* module)
    : TControl(parent, id, text, x, y, w, h, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

TButton::TButton(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {
  // TControl's template constructor turns transfer on; a push button takes no part.
  DisableTransfer();
}

const char* TButton::GetClassName() { return "BUTTON"; }
