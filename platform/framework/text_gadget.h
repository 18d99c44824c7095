// A gadget that shows one line of text, as wide as a number of average characters of its
// window's font.
#pragma once

#include <string>

#include "platform/framework/gadget.h"

class TTextGadget : public TGadget {
 public:
  enum TAlign { Left, Center, Right };
  // Space between the border and the text.
  static constexpr int LeftMargin = 2;

  TTextGadget(int id = 0, TBorderStyle borderStyle = Recessed, TAlign align = Left, UINT numChars = 10,
              const char* text = nullptr);

  const char* GetText() const { return Text.c_str(); }
  void SetText(const char* text);
  TAlign GetAlign() const { return Align; }
  UINT GetNumChars() const { return NumChars; }

  void GetDesiredSize(TSize& size) override;
  void Paint(TDC& dc) override;
  bool IsHitTarget() const override { return false; }

 private:
  std::string Text;
  TAlign Align;
  UINT NumChars;
};
