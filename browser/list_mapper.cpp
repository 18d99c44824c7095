/*
 * Holds the rows in two parallel arrays and finds the row for a position by binary search. The
 * search relies on rows having been appended in ascending order without overlap, which Append does
 * not check.
 */
#include "browser/list_mapper.h"

#include <algorithm>

void ListMapper::Allocate(std::uint32_t n) {
  firsts.clear();
  counts.clear();
  firsts.reserve(n);
  counts.reserve(n);
}

void ListMapper::Append(std::uint16_t first, std::uint16_t count) {
  firsts.push_back(first);
  counts.push_back(count);
}

void ListMapper::GetRow(long row, std::uint16_t& first, std::uint16_t& count) const {
  if (row < 0 || static_cast<std::uint32_t>(row) >= GetRowCount()) {
    first = kNoPosition;
    count = 1;
    return;
  }
  first = firsts[static_cast<std::size_t>(row)];
  count = counts[static_cast<std::size_t>(row)];
}

bool ListMapper::FindRow(std::uint16_t first, std::uint16_t count, long& row) const {
  // The sum is 32 bits wide, so a span at 65535 ends at 65536 instead of wrapping to 0. With rows
  // (0,3) and (3,1), position 2 rejects row 1 and finds row 0.
  const std::uint32_t queryEnd = std::uint32_t{first} + std::max<std::uint16_t>(count, 1);
  long lo = 0;
  long hi = static_cast<long>(GetRowCount());
  while (lo < hi) {
    const long mid = lo + (hi - lo) / 2;
    const std::uint32_t rowFirst = firsts[static_cast<std::size_t>(mid)];
    const std::uint32_t rowEnd = rowFirst + std::max<std::uint16_t>(counts[static_cast<std::size_t>(mid)], 1);
    if (first >= rowEnd) {
      lo = mid + 1;
    } else if (rowFirst >= queryEnd) {
      hi = mid;
    } else {
      row = mid;
      return true;
    }
  }
  row = lo;
  return false;
}
