// Position sets written and read as lists, for comparing with a table of expected members.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "foundation/set_n.h"
#include "store/counted_set.h"

// The members of a set, ascending.
std::vector<std::uint32_t> Members(const SetN& set);
std::vector<std::uint32_t> Members(const CountedSet& set);
SetN SetOf(std::initializer_list<std::uint32_t> members);
