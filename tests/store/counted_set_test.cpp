/*
 * Checks a bit set that keeps its member count, and the three-state thread set built on such sets.
 * Helpers build sets from member lists and give their stored bytes, so results can be compared as
 * sorted positions or as raw streams. Each mutating call is checked for both its answer, which
 * tells what really changed, and the members and count it leaves behind.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/big_array.h"
#include "store/counted_set.h"
#include "tests/support/set_members.h"

namespace {

SetN Of(std::initializer_list<std::uint32_t> members) {
  SetN set;
  for (std::uint32_t m : members) set.Set(m);
  return set;
}

CountedSet Counted(std::initializer_list<std::uint32_t> members) {
  CountedSet set;
  for (std::uint32_t m : members) set.Add(m);
  return set;
}

std::string Stored(const CountedSet& set) {
  std::ostringstream out;
  set.Write(out);
  return out.str();
}

using Positions = std::vector<std::uint32_t>;

}  // namespace

TEST(CountedSet, AddAndRemoveKeepTheCount) {
  CountedSet set;
  EXPECT_TRUE(set.Add(4));
  EXPECT_FALSE(set.Add(4));
  EXPECT_TRUE(set.Add(100));
  EXPECT_EQ(set.GetCount(), 2u);
  EXPECT_TRUE(set.Remove(4));
  EXPECT_FALSE(set.Remove(4));
  // A position far beyond the highest member is simply not a member, so removing it answers false.
  EXPECT_FALSE(set.Remove(5000));
  EXPECT_EQ(set.GetCount(), 1u);
  set.Clear();
  EXPECT_TRUE(set.IsEmpty());
}

// Only the real changes are returned: adding {2, 3} to {1, 2} gives {3}, because 2 was already
// there, and removing {2, 3} gives {2}, because 3 was not.
TEST(CountedSet, AddOrRemoveSetReturnsTheChanges) {
  CountedSet added = Counted({1, 2});
  EXPECT_EQ(Members(added.AddOrRemoveSet(Of({2, 3}), true)), Positions{3});
  EXPECT_EQ(Members(added.GetSet()), (Positions{1, 2, 3}));
  EXPECT_EQ(added.GetCount(), 3u);

  CountedSet removed = Counted({1, 2});
  EXPECT_EQ(Members(removed.AddOrRemoveSet(Of({2, 3}), false)), Positions{2});
  EXPECT_EQ(Members(removed.GetSet()), Positions{1});
  EXPECT_EQ(removed.GetCount(), 1u);
}

TEST(CountedSet, StreamForm) {
  EXPECT_EQ(Stored(CountedSet()), std::string("\0\0", 2));
  const std::string forty = Stored(Counted({40}));
  // Two bytes of length, low byte first, and then whole 32-bit words of bits. Member 40 needs two
  // words, so the length is 8 and the total 10; its bit is the lowest of byte 40 / 8 = 5.
  ASSERT_EQ(forty.size(), 10u);
  EXPECT_EQ(forty.substr(0, 2), std::string("\x08\x00", 2));
  EXPECT_EQ(forty.substr(2), std::string("\0\0\0\0\0\x01\0\0", 8)) << "the sixth byte holds 40";

  std::istringstream in(Stored(Counted({3, 12, 33})));
  CountedSet read;
  // The limit 10 cuts off 12 and 33, yet all 10 bytes of the form are consumed, so a following
  // form in the same stream would still be found. The count is that of the members kept.
  EXPECT_EQ(read.Read(in, 10), 10u);
  EXPECT_EQ(Members(read.GetSet()), Positions{3}) << "members at the count or above are dropped";
  EXPECT_EQ(read.GetCount(), 1u);
}

TEST(CountedSet, ReadOfDamagedForms) {
  // Longer than any stored set: nothing past the length word is read, the set stays.
  CountedSet kept = Counted({7});
  // The length word reads 60001, low byte first.
  std::istringstream tooLong(std::string("\x61\xEA", 2) + std::string(8, '\xFF'));
  EXPECT_EQ(kept.Read(tooLong, 100), 2u);
  EXPECT_EQ(Members(kept.GetSet()), Positions{7});

  // Cut short: the claimed length is returned so the caller's sum no longer matches, and the
  // partial words are not taken.
  CountedSet cut;
  std::istringstream shortForm(std::string("\x08\x00\xFF\xFF", 4));
  // The form claims 8 bytes and holds 2, but 2 + 8 is returned.
  EXPECT_EQ(cut.Read(shortForm, 100), 10u);
  EXPECT_TRUE(cut.IsEmpty());

  // A length that is not a whole number of words still reads its bytes.
  CountedSet odd;
  // The fifth byte holds positions 32 to 39, and its value 2 sets the second of them, 33.
  std::istringstream oddForm(std::string("\x05\x00\x00\x00\x00\x00\x02", 7));
  EXPECT_EQ(odd.Read(oddForm, 100), 7u);
  EXPECT_EQ(Members(odd.GetSet()), Positions{33});
}

TEST(CountedSet, RemapThroughAPositionMap) {
  CountedSet set = Counted({1, 2, 5});
  // Two positions are removed starting at 2, so 0 and 1 stay, 2 and 3 have no new place, and 5
  // moves to 3. The member 2 therefore disappears from the set and the count drops to 2.
  BigArray<long> map(6, MapRemoved{2, 2});
  set.Remap(map);
  EXPECT_EQ(Members(set.GetSet()), (Positions{1, 3}));
  EXPECT_EQ(set.GetCount(), 2u);
}

// A thread is in the ignored set, in the watched set or in neither, so setting one state must take
// it out of the other.
TEST(TriSet, ThreadStates) {
  TriSet threads;
  threads.SetState(4, kThreadIgnored);
  EXPECT_EQ(threads.GetState(4), kThreadIgnored);
  threads.SetState(4, kThreadWatched);
  EXPECT_EQ(threads.GetState(4), kThreadWatched);
  EXPECT_FALSE(threads.Ignored().Test(4));
  EXPECT_TRUE(threads.AnyWatched());
  threads.SetState(4, 9);
  EXPECT_EQ(threads.GetState(4), kThreadWatched) << "an unknown state changes nothing";
  threads.SetState(4, kThreadNone);
  EXPECT_EQ(threads.GetState(4), kThreadNone);
  EXPECT_FALSE(threads.AnyWatched());

  threads.SetState(1, kThreadWatched);
  threads.SetState(2, kThreadIgnored);
  // Thread 2 was ignored already and is not reported. Thread 1 leaves the watched set on the way,
  // which empties it.
  EXPECT_EQ(Members(threads.SetStateOfSet(Of({1, 2, 3}), kThreadIgnored)), (Positions{1, 3}));
  EXPECT_EQ(Members(threads.Ignored().GetSet()), (Positions{1, 2, 3}));
  EXPECT_TRUE(threads.Watched().IsEmpty());
  EXPECT_EQ(Members(threads.SetStateOfSet(Of({2, 5}), kThreadNone)), Positions{2});

  std::ostringstream out;
  threads.Write(out);
  TriSet back;
  std::istringstream in(out.str());
  // Reading must consume exactly what was written for both sets, the empty watched one included.
  EXPECT_EQ(back.Read(in, 100), out.str().size());
  EXPECT_EQ(Members(back.Ignored().GetSet()), (Positions{1, 3}));
  EXPECT_EQ(back.Ignored().GetCount(), 2u);
}
