// The framework's push button.
#pragma once

#include "platform/framework/control.h"

class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false,
          TModule* module = nullptr);
  TButton(TWindow* parent, int resourceId, TModule* module = nullptr);
  const char* GetClassName() override;
  // BM_SETSTYLE, as the dialog's default button changes.
  void SetStyle(DWORD style, bool redraw = true) const { SendMessage(BM_SETSTYLE, style, redraw); }
};
