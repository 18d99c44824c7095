/*
 * Stores line entries by index, filling skipped places with 0.
 */
#include "toolkit/line_array.h"

void LineArray::SetAt(long i, std::uint32_t entry) {
  const auto at = static_cast<std::size_t>(i);
  if (at >= entries.size()) entries.resize(at + 1, 0);
  entries[at] = entry;
}
