#include "store/format_byte_size.h"

#include <algorithm>

#include "foundation/resource_string.h"

namespace {

enum : unsigned { kBytes = 4566, kKBytes = 4567, kMBytes = 4568, kGBytes = 4569 };

}  // namespace

std::string FormatByteSize(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  const std::size_t d = digits.size();
  if (d <= 3) return digits + ResourceString(kBytes);
  const unsigned units[] = {kKBytes, kMBytes, kGBytes};
  // Beyond G bytes the count stays in G bytes with more leading digits.
  const std::size_t unit = std::min<std::size_t>((d - 1) / 3, 3);
  const std::size_t leading = d - 3 * unit;
  return digits.substr(0, leading) + "." + digits[leading] + ResourceString(units[unit - 1]);
}
