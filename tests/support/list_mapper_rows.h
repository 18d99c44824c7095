// The rows of a list mapper in a form that tests compare with a table of expected rows.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "store/list_mapper.h"

// Each row as its first position and its count of articles.
using Rows = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

Rows RowsOf(const ListMapper& map);
