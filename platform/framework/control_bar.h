// The tool bar: a row of button, separator and control gadgets along the frame's top.
#pragma once

#include "platform/framework/gadget_window.h"

class TControlBar : public TGadgetWindow {
 public:
  TControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal, TFont* font = nullptr,
              TModule* module = nullptr);
};
