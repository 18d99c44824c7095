/*
 * Carries positions and sets through a renumbering map, and reports failed array allocations as
 * xalloc with the element size and count.
 */
#include "foundation/big_array.h"

#include <algorithm>

#include "foundation/resource_string.h"
#include "foundation/set_n.h"
#include "foundation/xalloc.h"

void ThrowBigArrayAllocFailure(std::size_t elementSize, std::uint32_t count) {
  throw xalloc(FormatString("BigArray alloc failed size=%u count=%lu", static_cast<unsigned>(elementSize),
                            static_cast<unsigned long>(count)),
               elementSize * count);
}

long RemapPosition(const BigArray<long>& map, long p, long newCount) {
  long r = map.At(p);
  // For the map 0, -1, 1, -1, 2 and p = 3, one entry before p is removed, so r is 2, the new
  // position of old item 4.
  if (r == -1) {
    long end = std::min(p, static_cast<long>(map.Count()));
    long removed = 0;
    for (long i = 0; i < end; ++i)
      if (map.At(i) == -1) ++removed;
    r = p - removed;
  }
  // The outer max comes last so that an empty list, newCount 0, gives 0 and not -1.
  return std::max(std::min(r, newCount - 1), 0L);
}

SetN RemapSet(const BigArray<long>& map, const SetN& set) {
  SetN result(set.WordCount() * 32);
  SetNIter it(set);
  for (long m = it++; m >= 0; m = it++) {
    long to = map.At(m);
    if (to >= 0) result.Set(static_cast<std::uint32_t>(to));
  }
  return result;
}
