// The status bar's progress gadget: a text with a bar behind it that fills to a percentage;
// the bar's edge runs through the text.
#pragma once

#include "platform/framework/text_gadget.h"

class TextGauge : public TTextGadget {
 public:
  TextGauge(int id, TBorderStyle borderStyle, TAlign align, UINT numChars, const char* text = nullptr);

  int GetPercent() const { return percent; }
  // 0 to 100 (clamped); 0 shows no bar. Repaints only when the value changes.
  void SetPercent(int value);

  void Paint(TDC& dc) override;

 protected:
  int ExtraTextRoom() const override;

 private:
  int percent = 0;
};
