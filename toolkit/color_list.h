// The colour chooser of the preferences: an owner-drawn combo box of the sixteen standard colours
// as swatches, each item's data its COLORREF.
#pragma once

#include "platform/framework/color.h"
#include "toolkit/od_combo_box.h"

class TColorList : public TODComboBox {
 public:
  using TODComboBox::TODComboBox;

  void SetupWindow() override;
  void DrawItemContents(TDC& dc, const TRect& rect, DRAWITEMSTRUCT& drawInfo) override;

  // The selected item's colour into colour, or into a new object when none is given.
  TColor* GetColor(TColor* colour = nullptr);
  // The first item of that colour, or black (item 0) for a colour not among them.
  void SelectColor(TColor colour);
};
