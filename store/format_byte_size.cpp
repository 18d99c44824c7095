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
  const std::size_t g = d % 3 == 0 ? 3 : d % 3;
  const unsigned units[] = {kKBytes, kMBytes, kGBytes};
  const std::size_t unit = std::min<std::size_t>((d - 1) / 3, 3) - 1;
  return digits.substr(0, g) + "." + digits[g] + ResourceString(units[unit]);
}
