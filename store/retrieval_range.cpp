#include "store/retrieval_range.h"

#include <algorithm>

#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kMaxDatabaseRecords = 32000;
constexpr int kTooManyToRetrieve = 4773;
constexpr std::uint32_t kTooManyLocation = MakeLocation(kLocProductApp, 9, 1718);
}  // namespace

RetrievalRange ChooseRetrievalRange(int mode, std::uint32_t reported, std::uint32_t first, std::uint32_t last,
                                    std::uint32_t highest, const RetrievalLimits& limits) {
  // Catching up fetches nothing, even when the server's last number is the largest there is.
  if (mode == kRetrieveCatchUp) return {last + 1, 0};
  std::uint32_t start;
  if (mode == kRetrieveAll)
    start = first;
  else {
    // A last number below what was already fetched means the server renumbered the group.
    start = last < highest ? first : std::max(first, highest + 1);
    const bool limited = mode == kRetrieveSample || limits.limitHeaders;
    const std::uint32_t limit = mode == kRetrieveSample ? limits.sampleCount : limits.maxHeaders;
    if (limited && limit <= last) start = std::max(start, last - limit + 1);
  }
  const std::uint32_t count = start <= last ? std::min(reported, last - start + 1) : 0;
  return {start, count};
}

std::uint32_t NewArticlesArraySize(std::uint32_t recordCount, std::uint32_t headers) {
  const std::uint64_t size = std::uint64_t{std::max<std::uint32_t>(1, recordCount)} + headers;
  if (size > kMaxDatabaseRecords) throw XError(kTooManyLocation, kTooManyToRetrieve);
  return static_cast<std::uint32_t>(size);
}
