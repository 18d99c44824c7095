/*
 * Lays gadgets out in equal cells, as wide as the widest gadget and as high as the tallest.
 * GetDesiredSize and PositionGadgets both start from Grid and Cell, so the size asked for matches
 * the places given.
 */
#include "platform/framework/tool_box.h"

#include <algorithm>

#include "platform/framework/gadget.h"

TToolBox::TToolBox(TWindow* parent, int numColumns, int numRows, TTileDirection direction, TModule* module)
    : TGadgetWindow(parent, direction, nullptr, module), NumColumns(numColumns), NumRows(numRows) {}

void TToolBox::Grid(int& columns, int& rows) const {
  // Counting at least one gadget keeps columns and rows above zero, also for an empty box, as both
  // serve as divisors.
  int n = std::max<int>(1, static_cast<int>(Gadgets.size()));
  columns = NumColumns > 0 ? NumColumns : (n + std::max(1, NumRows) - 1) / std::max(1, NumRows);
  // Rounds up: 5 gadgets in 2 columns need (5 + 2 - 1) / 2 = 3 rows.
  rows = NumRows > 0 ? NumRows : (n + columns - 1) / columns;
}

TSize TToolBox::Cell() const {
  TSize cell;
  for (TGadget* gadget : Gadgets) {
    TSize s;
    gadget->GetDesiredSize(s);
    cell.cx = std::max(cell.cx, s.cx);
    cell.cy = std::max(cell.cy, s.cy);
  }
  return cell;
}

void TToolBox::GetDesiredSize(TSize& size) {
  int columns, rows;
  Grid(columns, rows);
  TSize cell = Cell();
  size = TSize(columns * cell.cx + 2 * Margin, rows * cell.cy + 2 * Margin);
}

void TToolBox::PositionGadgets() {
  int columns, rows;
  Grid(columns, rows);
  TSize cell = Cell();
  for (std::size_t i = 0; i < Gadgets.size(); ++i) {
    // Horizontal fills a row before the next, vertical a column.
    int index = static_cast<int>(i);
    // Across 2 columns, index 3 lands in column 1, row 1; down 3 rows, index 5 lands in column 1,
    // row 2.
    int col = Direction == Horizontal ? index % columns : index / rows;
    int row = Direction == Horizontal ? index / columns : index % rows;
    int x = Margin + col * cell.cx, y = Margin + row * cell.cy;
    Gadgets[i]->SetBounds(TRect(x, y, x + cell.cx, y + cell.cy));
  }
}
