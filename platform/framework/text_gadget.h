// A gadget that shows one line of text, as wide as a number of average characters of its
// window's font, or, when it grows to its text, as wide as its whole text in that font.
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
  // Wider than its characters while its text needs it; where the window is short of room the
  // growth is what gives way.
  bool GrowsToText = false;

  void GetDesiredSize(TSize& size) override;
  void GetMinimumSize(TSize& size) override;
  void Paint(TDC& dc) override;
  bool IsHitTarget() const override { return false; }

 protected:
  // Room that painting keeps inside the border besides the text and its two margins.
  virtual int ExtraTextRoom() const { return 0; }

 private:
  // The text's width in the window's font; 0 outside a window.
  int TextWidth() const;

  std::string Text;
  TAlign Align;
  UINT NumChars;
};
