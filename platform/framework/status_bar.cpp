#include "platform/framework/status_bar.h"

#include "platform/framework/text_gadget.h"

TStatusBar::TStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, UINT, TFont* font, TModule* module)
    : TGadgetWindow(parent, Horizontal, font, module), Message(new TTextGadget(0, borderStyle, TTextGadget::Left, 10)) {
  Message->WideAsPossible = true;
  Insert(*Message);
  SetHintMode(NoHints);
}

void TStatusBar::SetText(const char* text) {
  Message->SetText(text);
  if (HWindow) UpdateWindow();
}

const char* TStatusBar::GetText() const { return Message->GetText(); }

void TStatusBar::SetHintText(const char* text) { SetText(text ? text : ""); }
