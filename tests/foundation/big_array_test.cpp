/*
 * Exercises a heap array and its use as a position map, where entry i holds the new position of
 * old item i, or -1 if that item was removed. The maps are first checked entry by entry;
 * RemapPosition and RemapSet then carry a single position and a whole set through them.
 */
#include "foundation/big_array.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/set_n.h"
#include "foundation/xalloc.h"

namespace {

std::vector<long> Entries(const BigArray<long>& map) {
  return std::vector<long>(map.Items(), map.Items() + map.Count());
}

using V = std::vector<long>;

TEST(BigArrayTest, PlainArrays) {
  BigArray<char> none(0);
  EXPECT_EQ(none.Items(), nullptr);
  EXPECT_EQ(none.Count(), 0u);

  BigArray<std::uint32_t> big(100000);
  for (std::uint32_t i = 0; i < big.Count(); ++i) big[i] = i * 3;
  EXPECT_EQ(big[99999], 299997u);
  BigArray<std::uint32_t> moved(std::move(big));
  EXPECT_EQ(moved.Count(), 100000u);
  // Moving hands over the storage and leaves the source with a count of zero.
  EXPECT_EQ(big.Count(), 0u);
}

TEST(BigArrayTest, AllocationFailureNamesTheRequest) {
  struct Huge {
    char bytes[1 << 20];
  };
  try {
    BigArray<Huge> impossible(0xFFFFFFFFu);
    FAIL() << "allocated 4 PB";
  } catch (const xalloc& e) {
    // Element size and count are reported separately. Their product needs more than 32 bits; cut
    // to 32 it would be just under 4 GB, a request that might succeed.
    EXPECT_STREQ(e.what(), "BigArray alloc failed size=1048576 count=4294967295");
  }
}

TEST(BigArrayTest, PositionMaps) {
  EXPECT_EQ(Entries(BigArray<long>(3, MapAllRemoved{})), (V{-1, -1, -1}));
  // Items 0 to 2 stay, and items 3 and 4 move up by the two inserted at 3, to 5 and 6.
  EXPECT_EQ(Entries(BigArray<long>(5, MapInserted{3, 2})), (V{0, 1, 2, 5, 6}));
  EXPECT_EQ(Entries(BigArray<long>(6, MapRemoved{2, 2})), (V{0, 1, -1, -1, 2, 3}));
  // A removal that runs past the end is cut there.
  EXPECT_EQ(Entries(BigArray<long>(3, MapRemoved{2, 5})), (V{0, 1, -1}));

  BigArray<long> map(4, MapInserted{0, 0});
  // An index outside the map reads as -1, just like a removed item.
  EXPECT_EQ(map.At(4), -1);
  EXPECT_EQ(map.At(-1), -1);
  map.Set(2, 7);
  EXPECT_EQ(map.At(2), 7);
}

TEST(BigArrayTest, RemapPosition) {
  BigArray<long> removal(6, MapRemoved{2, 2});
  struct Case {
    long old, newCount, expected;
  } cases[] = {
      {3, 4, 2},  // removed: goes to the next survivor
      {2, 4, 2}, {5, 4, 3}, {0, 4, 0}, {4, 4, 2},
      {7, 4, 3},   // past the map: less every removal, clamped
      {-1, 4, 0}, {3, 0, 0}, {5, 0, 0}, {5, 2, 1},
  };
  // Old 5 maps to 3, but a new count of 2 clamps it to 1. A negative position or an empty new list
  // gives 0.
  for (const auto& c : cases) EXPECT_EQ(RemapPosition(removal, c.old, c.newCount), c.expected) << c.old;

  BigArray<long> gone(3, MapAllRemoved{});
  EXPECT_EQ(RemapPosition(gone, 2, 0), 0);
}

TEST(BigArrayTest, RemapSet) {
  BigArray<long> removal(6, MapRemoved{2, 2});
  SetN set(6);
  set.Set(1);
  set.Set(2);
  set.Set(5);
  SetN remapped = RemapSet(removal, set);
  std::vector<long> members;
  SetNIter it(remapped);
  // The iterator signals its end with a negative value.
  for (long m = it++; m >= 0; m = it++) members.push_back(m);
  // Item 1 stays, 2 is dropped as removed, and 5 moves to 3.
  EXPECT_EQ(members, (V{1, 3}));
  EXPECT_TRUE(set.Test(2));  // the argument is unchanged

  BigArray<long> shift(3, MapInserted{0, 40});
  SetN one(0, 1);
  EXPECT_TRUE(RemapSet(shift, one).Test(40));  // grows beyond the input's room
}

}  // namespace
