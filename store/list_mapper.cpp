/*
 * Keeps two parallel vectors, one entry per row, which are changed together so that their lengths
 * stay equal. Allocate empties the map, Append and InsertRows grow it, and FindRow searches it by
 * halving, which works only while the spans ascend without overlap. Rows outside the range are
 * ignored or answered with a default.
 */
#include "store/list_mapper.h"

#include <algorithm>

ListMapper::ListMapper(const ListMapper& other) { *this = other; }

ListMapper& ListMapper::operator=(const ListMapper& other) {
  if (this == &other) return *this;
  Allocate(other.capacity);
  firsts.assign(other.firsts.begin(), other.firsts.end());
  counts.assign(other.counts.begin(), other.counts.end());
  return *this;
}

void ListMapper::Allocate(std::uint32_t n) {
  firsts.clear();
  counts.clear();
  firsts.shrink_to_fit();
  counts.shrink_to_fit();
  firsts.reserve(n);
  counts.reserve(n);
  capacity = n;
}

void ListMapper::Append(std::uint16_t first, std::uint16_t count) {
  firsts.push_back(first);
  counts.push_back(count);
}

void ListMapper::InsertRows(std::uint32_t at, std::uint32_t n) {
  at = std::min(at, GetRowCount());
  // The new rows hold placeholders; until SetRow fills them, the order FindRow relies on is
  // broken.
  firsts.insert(firsts.begin() + at, n, kNoPosition);
  counts.insert(counts.begin() + at, n, 1);
}

void ListMapper::RemoveRows(std::uint32_t at, std::uint32_t n) {
  // Checked first, because the unsigned subtraction below would wrap for a larger at.
  if (at >= GetRowCount()) return;
  n = std::min(n, GetRowCount() - at);
  firsts.erase(firsts.begin() + at, firsts.begin() + at + n);
  counts.erase(counts.begin() + at, counts.begin() + at + n);
}

void ListMapper::SetRow(std::uint32_t row, std::uint16_t first, std::uint16_t count) {
  if (row >= GetRowCount()) return;
  firsts[row] = first;
  counts[row] = count;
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
  // Summed in 32 bits, so a span near position 65535 does not wrap.
  const std::uint32_t queryEnd = std::uint32_t{first} + std::max<std::uint16_t>(count, 1);
  long lo = 0;
  long hi = static_cast<long>(GetRowCount());
  while (lo < hi) {
    // With rows (0,3), (3,0), (4,1), a query (1,1) meets row 1 first; its start 3 is not below the
    // query end 2, so the search goes left and finds row 0.
    const long mid = lo + (hi - lo) / 2;
    const std::uint32_t rowFirst = firsts[static_cast<std::size_t>(mid)];
    const std::uint32_t rowEnd = rowFirst + EffectiveCount(counts[static_cast<std::size_t>(mid)]);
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

SetN ListMapper::FirstPositionsOfRows(const SetN& rows) const {
  SetN result;
  SetNIter members(rows);
  for (long r = members++; r >= 0 && static_cast<std::uint32_t>(r) < GetRowCount(); r = members++)
    result.Set(firsts[static_cast<std::size_t>(r)]);
  return result;
}
