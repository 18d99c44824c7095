/*
 * Turns number sets into vectors and lists into sets, for tests to compare and build.
 */
#include "tests/support/set_members.h"

std::vector<std::uint32_t> Members(const SetN& set) {
  std::vector<std::uint32_t> out;
  SetNIter it(set);
  // A negative number ends the walk; 0 is a member.
  for (long m = it++; m >= 0; m = it++) out.push_back(static_cast<std::uint32_t>(m));
  return out;
}

std::vector<std::uint32_t> Members(const CountedSet& set) { return Members(set.GetSet()); }

SetN SetOf(std::initializer_list<std::uint32_t> members) {
  SetN set;
  for (std::uint32_t m : members) set.Set(m);
  return set;
}
