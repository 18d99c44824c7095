#include "foundation/ptr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Tracked {
  explicit Tracked(int* deletions) : deletions(deletions) {}
  ~Tracked() { ++*deletions; }
  int* deletions;
};

TEST(PtrTest, LastHolderDeletesOnce) {
  int deleted = 0;
  {
    Ptr<Tracked> a(new Tracked(&deleted));
    {
      Ptr<Tracked> b(a);
      Ptr<Tracked> c(nullptr);
      c = b;
      Ptr<Tracked>& same = c;
      c = same;  // assigned to itself
      b = a;  // already sharing: nothing changes
    }
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(a->deletions, &deleted);
  }
  EXPECT_EQ(deleted, 1);
  { Ptr<Tracked> empty; }  // a null holder deletes nothing
}

TEST(PtrTest, ResetAndReplace) {
  int deleted = 0;
  Tracked* first = new Tracked(&deleted);
  Ptr<Tracked> a(first);
  Ptr<Tracked> b(a);
  a.Reset(new Tracked(&deleted));  // shared: b keeps the old object
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(static_cast<Tracked*>(b), first);
  EXPECT_NE(static_cast<Tracked*>(a), first);
  a.Reset(new Tracked(&deleted));  // sole holder: the old object goes at once
  EXPECT_EQ(deleted, 1);

  Tracked* kept = a;
  a.Replace(new Tracked(&deleted), false);
  EXPECT_EQ(deleted, 1);
  delete kept;  // owned by nobody after the replace
  EXPECT_EQ(deleted, 2);
  b = a;  // drops the last reference to `first`
  EXPECT_EQ(deleted, 3);
}

TEST(PtrTest, Detach) {
  int deleted = 0;
  Ptr<Tracked> sole(new Tracked(&deleted));
  Tracked* object = sole.Detach();
  EXPECT_EQ(static_cast<Tracked*>(sole), nullptr);
  Ptr<Tracked> shared(new Tracked(&deleted));
  Ptr<Tracked> other(shared);
  EXPECT_NE(shared.Detach(), nullptr);
  EXPECT_NE(static_cast<Tracked*>(other), nullptr);  // the other holder keeps it
  delete object;
  EXPECT_EQ(deleted, 1);
}

TEST(PtrTest, ArrayHolderFreesItsBlock) {
  auto* block = static_cast<char*>(std::malloc(6));
  std::strcpy(block, "hello");
  PtrA<char> a(block);
  PtrA<char> b(a);
  EXPECT_STREQ(b, "hello");
  a.Reset(nullptr);
  EXPECT_EQ(b[1], 'e');
}

}  // namespace
