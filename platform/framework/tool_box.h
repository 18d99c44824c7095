// A gadget window that arranges its gadgets in a grid of columns (or rows).
#pragma once

#include "platform/framework/gadget_window.h"

class TToolBox : public TGadgetWindow {
 public:
  static constexpr int AsManyAsNeeded = -1;
  TToolBox(TWindow* parent = nullptr, int numColumns = 2, int numRows = AsManyAsNeeded,
           TTileDirection direction = Horizontal, TModule* module = nullptr);

  void GetDesiredSize(TSize& size) override;

 protected:
  void PositionGadgets() override;

 private:
  void Grid(int& columns, int& rows) const;
  TSize Cell() const;
  int NumColumns;
  int NumRows;
};
