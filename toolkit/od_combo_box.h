// An owner-drawn combo box whose items carry data, not strings: the item's background and
// selection are drawn here, its contents by a subclass.
#pragma once

#include "platform/framework/combo_box.h"
#include "platform/framework/dc.h"

class TODComboBox : public TComboBox {
 public:
  using TComboBox::TComboBox;

  void DrawItem(DRAWITEMSTRUCT& drawInfo) override;
  virtual void DrawItemContents(TDC& dc, const TRect& rect, DRAWITEMSTRUCT& drawInfo) = 0;
};
