/*
 * Exercises ListMapper, which maps the rows of a list to spans of positions. Most tests start from
 * the five rows of Sample and compare the rows, or the answer of a lookup, with literal values. A
 * row is a pair of first position and count, where a count of 0 also covers one position but marks
 * it as part of an expanded thread.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "store/list_mapper.h"
#include "tests/support/list_mapper_rows.h"

namespace {

// Positions 0 alone, 1-3 a collapsed thread, 4-5 an expanded thread, 6 alone.
ListMapper Sample() {
  ListMapper map;
  // Capacity 7 for five rows leaves room for the two rows InsertRowsRemoveAndSetRows-style edits
  // add when the collapsed thread is opened.
  map.Allocate(7);
  for (auto [first, count] : Rows{{0, 1}, {1, 3}, {4, 0}, {5, 0}, {6, 1}}) map.Append(first, count);
  return map;
}

TEST(ListMapperTest, FindRowComparesSpans) {
  const ListMapper map = Sample();
  struct Case {
    // A position inside a collapsed thread finds the thread's row: 3 gives row 1. Past the last
    // position the answer is false with row 5, the row count.
    std::uint16_t first, count;
    bool found;
    long row;
  } cases[] = {
      {0, 1, true, 0},  {1, 1, true, 1},  {3, 1, true, 1},  {2, 0, true, 1},  // a count of 0 is one position
      {4, 1, true, 2},  {5, 1, true, 3},  {6, 1, true, 4},  {0, 7, true, 1},
      {7, 1, false, 5}, {0xFFFE, 1, false, 5},
  };
  for (const Case& c : cases) {
    long row = -9;
    EXPECT_EQ(map.FindRow(c.first, c.count, row), c.found) << c.first << "+" << c.count;
    if (c.found && c.count > 1) continue;  // any overlapping row will do
    EXPECT_EQ(row, c.row) << c.first << "+" << c.count;
  }
  long row = -9;
  EXPECT_FALSE(ListMapper().FindRow(0, 1, row));
  // On an empty map the row is still set, to 0, replacing the -9.
  EXPECT_EQ(row, 0);
}

TEST(ListMapperTest, RowsOutOfRangeAreNoPosition) {
  const ListMapper map = Sample();
  for (long row : {-1L, 5L, 100L, 0xFFFFL}) {
    std::uint16_t first = 0, count = 0;
    map.GetRow(row, first, count);
    // 0xFFFF with count 1 is the answer for a row that does not exist, negative ones included.
    EXPECT_EQ(first, 0xFFFF) << row;
    EXPECT_EQ(count, 1) << row;
  }
}

TEST(ListMapperTest, InsertRemoveAndSetRows) {
  ListMapper map = Sample();
  // Expands the thread 1-3: two rows are opened up behind its row, then the three rows get one
  // position each. Removing them and setting count 3 collapses it again.
  map.InsertRows(2, 2);
  map.SetRow(1, 1, 0);
  map.SetRow(2, 2, 0);
  map.SetRow(3, 3, 0);
  EXPECT_EQ(RowsOf(map), (Rows{{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}}));
  map.RemoveRows(2, 2);
  map.SetRow(1, 1, 3);
  EXPECT_EQ(RowsOf(map), RowsOf(Sample()));
  map.RemoveRows(4, 9);  // cut at the end
  // Row 9 lies past the end, so this removal and the SetRow after it change nothing.
  map.RemoveRows(9, 1);
  map.SetRow(9, 0, 0);
  EXPECT_EQ(RowsOf(map), (Rows{{0, 1}, {1, 3}, {4, 0}, {5, 0}}));
}

TEST(ListMapperTest, FirstPositionsOfRowsIgnoresRowsPastTheEnd) {
  SetN rows;
  // Row 1 yields 1 but not 2 and 3, rows 3 and 4 yield 5 and 6, and rows 5 and 70 do not exist.
  for (std::uint32_t r : {1u, 3u, 4u, 5u, 70u}) rows.Set(r);
  const SetN firsts = Sample().FirstPositionsOfRows(rows);
  std::vector<long> members;
  SetNIter it(firsts);
  for (long p = it++; p >= 0; p = it++) members.push_back(p);
  EXPECT_EQ(members, (std::vector<long>{1, 5, 6}));
}

TEST(ListMapperTest, CopiesAreIndependentAndKeepTheCapacity) {
  ListMapper map = Sample();
  ListMapper copy(map);
  map.SetRow(0, 9, 9);
  EXPECT_EQ(RowsOf(copy), RowsOf(Sample()));
  EXPECT_EQ(copy.GetCapacity(), 7u);
  ListMapper assigned;
  assigned = copy;
  const ListMapper& same = assigned;
  assigned = same;  // assigned to itself
  EXPECT_EQ(RowsOf(assigned), RowsOf(Sample()));
  EXPECT_EQ(assigned.GetCapacity(), 7u);
  map.Allocate(3);
  // Allocating again discards the rows.
  EXPECT_EQ(map.GetRowCount(), 0u);
}

}  // namespace
