/*
 * Walks the rows in order and collects both outputs of GetRow as pairs.
 */
#include "tests/support/list_mapper_rows.h"

Rows RowsOf(const ListMapper& map) {
  Rows rows;
  for (std::uint32_t r = 0; r < map.GetRowCount(); ++r) {
    std::uint16_t first, count;
    map.GetRow(r, first, count);
    rows.emplace_back(first, count);
  }
  return rows;
}
