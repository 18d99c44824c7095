// The status bar along the frame's bottom: a message area that takes the room the other
// gadgets leave, and that shows the hints of menu items and gadgets.
#pragma once

#include "platform/framework/gadget.h"
#include "platform/framework/gadget_window.h"

class TTextGadget;

class TStatusBar : public TGadgetWindow {
 public:
  // Mode indicators (Caps Lock and the like) are not built: no one asks for them.
  TStatusBar(TWindow* parent = nullptr, TGadget::TBorderStyle borderStyle = TGadget::Recessed,
             UINT modeIndicators = 0, TFont* font = nullptr, TModule* module = nullptr);

  // The message area's text.
  void SetText(const char* text);
  const char* GetText() const;
  // The framework's hint handling: the hint text of what is under the mouse, or null when
  // there is none; the message area shows it up to its first newline.
  virtual void SetHintText(const char* text);

 private:
  TTextGadget* Message;
};
