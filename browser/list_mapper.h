// The message list's row map: for each row the first article position it shows and a count
// (0 one article of an expanded thread, 1 an article that is a thread by itself, 2 or more a
// collapsed thread of that many articles).
#pragma once

#include <cstdint>
#include <vector>

class ListMapper {
 public:
  static constexpr std::uint16_t kNoPosition = 0xFFFF;

  // Drops the rows and makes room for n.
  void Allocate(std::uint32_t n);
  void Append(std::uint16_t first, std::uint16_t count);
  // (0xFFFF, 1) outside the rows.
  void GetRow(long row, std::uint16_t& first, std::uint16_t& count) const;
  // The row whose span overlaps [first, first + max(count, 1)): true and that row, or false and
  // the row where such a span would be inserted.
  bool FindRow(std::uint16_t first, std::uint16_t count, long& row) const;
  std::uint32_t GetRowCount() const { return static_cast<std::uint32_t>(firsts.size()); }

 private:
  std::vector<std::uint16_t> firsts;
  std::vector<std::uint16_t> counts;
};
