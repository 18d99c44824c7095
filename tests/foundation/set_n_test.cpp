/*
 * Checks a growable set of unsigned numbers kept as bits in 32-bit words, together with its
 * iterator and its byte form. Make builds most of the inputs, and Members turns a result back into
 * an ascending list, so a test can compare contents apart from word counts. Word counts are
 * checked separately, because Set may grow the storage while queries and removals past the end
 * must not. Copies share one body until one of them is written.
 */
#include "foundation/set_n.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tests/support/set_members.h"

namespace {

// bits sets only the starting size. A member beyond it makes Set grow the words, so Make({63})
// ends with two words although bits is 0.
SetN Make(std::initializer_list<std::uint32_t> members, std::uint32_t bits = 0) {
  SetN s(bits);
  for (auto m : members) s.Set(m);
  return s;
}

using V = std::vector<std::uint32_t>;

TEST(SetNTest, EmptySetAndGrowth) {
  SetN s(0);
  EXPECT_EQ(s.WordCount(), 1u);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.Count(), 0u);
  EXPECT_FALSE(s.Test(31));
  EXPECT_FALSE(s.Test(32));

  s.Set(100);
  EXPECT_EQ(s.WordCount(), 4u);
  EXPECT_TRUE(s.Test(100));
  s.Clear(1000);
  EXPECT_EQ(s.WordCount(), 4u);
  EXPECT_EQ(s.Count(), 1u);

  // The second argument is the starting value of bit 70, which lies in word 2, so three words are
  // needed.
  SetN one(70, 1);
  EXPECT_EQ(one.WordCount(), 3u);
  EXPECT_EQ(Members(one), V{70});
  EXPECT_TRUE(SetN(70, 0).IsEmpty());
}

TEST(SetNTest, CopyOnWrite) {
  SetN a = Make({1, 2});
  SetN b(0);
  b = a;
  EXPECT_EQ(a.GetWords(), b.GetWords());  // shared body
  b.Set(5);
  EXPECT_FALSE(a.Test(5));
  EXPECT_TRUE(b.Test(5));
  SetN c(a);
  c.Clear(1);
  c.ClearAll();
  EXPECT_EQ(Members(a), (V{1, 2}));
  const SetN& same = c;
  c = same;  // assigned to itself
  EXPECT_TRUE(c.IsEmpty());
}

TEST(SetNTest, FillResizeShrink) {
  SetN s(0);
  s.SetAll(0);
  EXPECT_EQ(s.WordCount(), 1u);
  EXPECT_TRUE(s.IsEmpty());
  s.SetAll(33);
  EXPECT_EQ(s.WordCount(), 2u);
  EXPECT_EQ(s.Count(), 33u);
  EXPECT_TRUE(s.Test(32));
  EXPECT_FALSE(s.Test(33));

  // Shrink acts only when the word count falls: 40 bits still need two words, so 50 survives.
  // Resize(40) clears everything from 40 up. Shrink(5) does drop a word, and then 10 goes too,
  // although its word stays.
  SetN t = Make({10, 50}, 64);
  t.Shrink(40);  // still two words: nothing changes
  EXPECT_EQ(t.WordCount(), 2u);
  EXPECT_TRUE(t.Test(50));
  t.Resize(40);
  EXPECT_FALSE(t.Test(50));
  EXPECT_TRUE(t.Test(10));
  t.Shrink(5);
  EXPECT_EQ(t.WordCount(), 1u);
  EXPECT_TRUE(t.IsEmpty());
  t.Set(3);
  t.Resize(0);
  EXPECT_TRUE(t.IsEmpty());
}

// The range stops before its upper end, so 0..10 misses member 10 and 0..11 finds it. The lower
// end is tested whatever the upper one is, which is why 10..10 and even 10..5 are true.
TEST(SetNTest, TestRange) {
  SetN s = Make({10, 40}, 64);
  struct Case {
    std::uint32_t from, to;
    bool any;
  } cases[] = {
      {10, 10, true},  {11, 11, false}, {5, 4, false},  {10, 5, true},   {0, 10, false}, {0, 11, true},
      {11, 40, false}, {11, 41, true},  {41, 1000, false}, {39, 1000, true}, {64, 100, false}, {0, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(s.TestRange(c.from, c.to), c.any) << c.from << ".." << c.to;
  SetN top = Make({63});
  EXPECT_TRUE(top.TestRange(50, 1000));
}

TEST(SetNTest, FindClear) {
  SetN s(64);
  for (std::uint32_t i = 0; i < 32; ++i) s.Set(i);
  for (std::uint32_t i = 32; i < 40; ++i) s.Set(i);
  EXPECT_EQ(s.FindClear(40, 64), 40);
  SetN t(64);
  for (std::uint32_t i = 0; i < 32; ++i) t.Set(i);
  for (std::uint32_t i = 33; i < 64; ++i) t.Set(i);
  EXPECT_EQ(t.FindClear(40, 64), 32);  // the word's lowest clear bit, below the start
  t.Set(32);
  // Bits beyond the stored words count as clear, but only below the limit: 64 is a result for
  // limit 100 and not for limit 64.
  EXPECT_EQ(t.FindClear(0, 100), 64);  // past the stored words
  EXPECT_EQ(t.FindClear(0, 64), -1);
  EXPECT_EQ(t.FindClear(0, 0), -1);
  SetN u = Make({0, 1, 2}, 64);
  EXPECT_EQ(u.FindClear(0, 3), -1);  // the clear bit lies at the limit
  EXPECT_EQ(u.FindClear(0, 4), 3);
  SetN wrap(96);
  wrap.SetAll(96);
  wrap.Clear(5);
  EXPECT_EQ(wrap.FindClear(40, 96), 5);  // after the words from the start, the words before it
}

TEST(SetNTest, InsertAndDeleteBits) {
  SetN s = Make({3, 10, 31, 32, 95}, 96);
  // Members from 10 up move one place, across word borders too: 31 becomes 32 and 32 becomes 33.
  s.InsertBit(10);
  EXPECT_EQ(Members(s), (V{3, 11, 32, 33}));  // 95 moved past the last word and is lost
  s.DeleteBit(3);
  EXPECT_EQ(Members(s), (V{10, 31, 32}));
  s.DeleteBit(0);
  EXPECT_EQ(Members(s), (V{9, 30, 31}));
  s.InsertBit(31);
  EXPECT_EQ(Members(s), (V{9, 30, 32}));
  SetN before = s;
  // Positions past the last word change nothing and must not make the set grow.
  s.InsertBit(200);
  s.DeleteBit(200);
  EXPECT_TRUE(s == before);
  EXPECT_EQ(s.WordCount(), 3u);
}

TEST(SetNTest, SetOperators) {
  SetN a = Make({1, 5}, 32);
  SetN b = Make({5, 70}, 96);
  EXPECT_EQ(Members(a | b), (V{1, 5, 70}));
  EXPECT_EQ((a | b).WordCount(), 3u);
  EXPECT_EQ(Members(a & b), (V{5}));
  EXPECT_EQ((a & b).WordCount(), 3u);
  EXPECT_EQ(Members(a ^ b), (V{1, 70}));
  EXPECT_EQ(Members(a), (V{1, 5}));  // operands untouched

  SetN c = a;
  c |= b;
  EXPECT_EQ(c.WordCount(), 3u);
  SetN d = b;
  d &= a;
  EXPECT_EQ(Members(d), V{5});
  EXPECT_EQ(d.WordCount(), 3u);
  d ^= b;
  EXPECT_EQ(Members(d), V{70});
  EXPECT_EQ(Members(b), (V{5, 70}));
}

TEST(SetNTest, EqualityIgnoresZeroWords) {
  EXPECT_TRUE(Make({3}, 32) == Make({3}, 128));
  EXPECT_FALSE(Make({3}, 32) == Make({3, 100}));
  EXPECT_TRUE(SetN(0) == SetN(500));
}

TEST(SetNTest, IterationAndRestart) {
  SetN s = Make({0, 31, 32, 95}, 96);
  SetNIter it(s);
  EXPECT_EQ(it++, 0);
  EXPECT_EQ(it++, 31);
  EXPECT_EQ(it++, 32);
  EXPECT_EQ(it++, 95);
  EXPECT_EQ(it++, -1);
  EXPECT_EQ(it++, -1);
  // Restart includes its own position: 32 is returned again, while starting from 33 goes on to 95.
  it.Restart(32);
  EXPECT_EQ(it++, 32);
  it.Restart(33);
  EXPECT_EQ(it++, 95);
  EXPECT_EQ(Members(SetN(0)), V{});
}

TEST(SetNTest, StoredFormRoundTrip) {
  SetN s = Make({33}, 128);
  // Only words up to the last nonzero one count: 33 lies in word 1, giving two words of four bytes
  // out of the four words held.
  EXPECT_EQ(s.GetUsedBytes(), 8u);
  EXPECT_EQ(SetN(128).GetUsedBytes(), 0u);

  SetN t = Make({0, 9, 33, 100});
  std::vector<unsigned char> bytes = t.StoredForm();
  ASSERT_EQ(bytes.size(), 16u);
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[1], 0x02);  // index 9 = bit 1 of byte 1
  EXPECT_EQ(bytes[4], 0x02);  // index 33
  EXPECT_EQ(bytes[12], 0x10);  // index 100

  SetN back = Make({7, 500});
  back.LoadStoredForm(bytes.data(), bytes.size());
  EXPECT_EQ(back.WordCount(), 4u);
  EXPECT_TRUE(back == t);
  EXPECT_EQ(Members(back), (V{0, 9, 33, 100}));

  // Five bytes do not fill the second word; the rest of it reads as zero. Byte 4 holds indexes 32
  // to 39, so 0x04 there is 34.
  const unsigned char partial[] = {0x80, 0x01, 0x00, 0x00, 0x04};
  SetN p;
  p.LoadStoredForm(partial, sizeof partial);
  EXPECT_EQ(Members(p), (V{7, 8, 34}));
  p.LoadStoredForm(nullptr, 0);
  EXPECT_TRUE(p.IsEmpty());
}

}  // namespace
