/*
 * Shows one message in a text gadget that widens to the free room; hints are cut and then take the
 * same path as SetText.
 */
#include "platform/framework/status_bar.h"

#include <string>

#include "platform/framework/text_gadget.h"

TStatusBar::TStatusBar(TWindow* parent, TGadget::TBorderStyle borderStyle, UINT, TFont* font, TModule* module)
    : TGadgetWindow(parent, Horizontal, font, module), Message(new TTextGadget(0, borderStyle, TTextGadget::Left, 10)) {
  Message->WideAsPossible = true;
  Insert(*Message);
  SetHintMode(NoHints);
}

void TStatusBar::SetText(const char* text) {
  Message->SetText(text);
  // Paints at once, so the message shows even when the program stays busy before its next message.
  if (HWindow) UpdateWindow();
}

const char* TStatusBar::GetText() const { return Message->GetText(); }

void TStatusBar::SetHintText(const char* text) {
  // What follows a newline is the command's tool tip, not part of its hint.
  std::string hint = text ? text : "";
  hint = hint.substr(0, hint.find('\n'));
  SetText(hint.c_str());
}
