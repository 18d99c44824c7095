// The message list's row map: for each row the first article position it shows and a count
// (0 one article of an expanded thread, 1 an article that is a thread by itself, 2 or more a
// collapsed thread of that many articles). Rows are in position order and cover every position
// once. Positions and rows are 16-bit words; 0xFFFF is "no position".
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/set_n.h"

class ListMapper {
 public:
  static constexpr std::uint16_t kNoPosition = 0xFFFF;

  ListMapper() = default;
  // Copies keep the source's capacity.
  ListMapper(const ListMapper& other);
  ListMapper& operator=(const ListMapper& other);

  // Drops the rows and makes room for capacity rows (the list's article count: expanding never
  // needs more rows than articles).
  void Allocate(std::uint32_t capacity);
  void Append(std::uint16_t first, std::uint16_t count);
  // Moves the rows from `at` up by n; the caller fills the n rows with SetRow.
  void InsertRows(std::uint32_t at, std::uint32_t n);
  void RemoveRows(std::uint32_t at, std::uint32_t n);
  void SetRow(std::uint32_t row, std::uint16_t first, std::uint16_t count);
  // (0xFFFF, 1) outside the rows.
  void GetRow(long row, std::uint16_t& first, std::uint16_t& count) const;
  // The row whose span [first, first + effective count) overlaps [first, first + max(count, 1)):
  // true and that row, or false and the row where such a span would be inserted.
  bool FindRow(std::uint16_t first, std::uint16_t count, long& row) const;
  // The first positions of the rows of the set; rows past the end are ignored.
  SetN FirstPositionsOfRows(const SetN& rows) const;

  std::uint32_t GetRowCount() const { return static_cast<std::uint32_t>(firsts.size()); }
  std::uint32_t GetCapacity() const { return capacity; }
  // The number of articles a row count stands for.
  static std::uint16_t EffectiveCount(std::uint16_t count) { return count == 0 ? 1 : count; }

 private:
  std::vector<std::uint16_t> firsts;
  std::vector<std::uint16_t> counts;
  std::uint32_t capacity = 0;
};
